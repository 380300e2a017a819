// The batten plates of a built-up profile: height A, width C, the spacing L1 and the number
// of parts n they divide the member into.
kv_travejam : dialog {
  label = "Travejamento";
  : row {
    : image { key = "tr_img"; width = 24; height = 10; color = -2; }
    : column {
      : edit_box { key = "altura"; label = "A (altura):"; edit_width = 10; edit_limit = 20; }
      : edit_box { key = "largura"; label = "C (largura):"; edit_width = 10; edit_limit = 20; }
      : edit_box { key = "l_travejam"; label = "L1 (espaçamento):"; edit_width = 10; edit_limit = 20; }
      : edit_box { key = "n_partes"; label = "n (partes):"; edit_width = 10; edit_limit = 9; }
    }
  }
  : errtile { key = "error"; width = 40; }
  ok_cancel;
}
