// A new position for a row whose position another row of the regrouped table has already.
troca_pos : dialog {
  label = "Posição repetida";
  : row {
    : text { label = "Posição repetida:"; }
    : text { key = "posicao"; width = 6; }
  }
  : edit_box { key = "newpos"; label = "Nova posição:"; edit_width = 4; edit_limit = 3; }
  : list_box { key = "namesfound"; label = "Posições já usadas:"; height = 8; width = 20; }
  ok_cancel;
}
