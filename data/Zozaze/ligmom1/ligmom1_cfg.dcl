// Settings of the moment connection (ligmom1.cfg): the multiples of the bolt diameter proposed
// for the distances, the hole clearance and the dimension style of the detail.
ligmom1_cfg : dialog {
  label = "Configuração - ligação de momento";
  : boxed_column {
    label = "Distâncias (x diâmetro)";
    : edit_box { key = "af1"; label = "Af1:"; edit_width = 8; }
    : edit_box { key = "af2"; label = "Af2:"; edit_width = 8; }
    : edit_box { key = "af3"; label = "Af3:"; edit_width = 8; }
    : edit_box { key = "ab1"; label = "Ab1:"; edit_width = 8; }
    : edit_box { key = "ab2"; label = "Ab2:"; edit_width = 8; }
  }
  : edit_box { key = "folga"; label = "Folga de furação (mm):"; edit_width = 8; }
  : boxed_column {
    label = "Estilo de cota do detalhe";
    : toggle { key = "current"; label = "Usar o estilo corrente do desenho"; }
    : list_box { key = "lista_dim"; width = 30; height = 6; }
  }
  : row {
    ok_button;
    : button { key = "b_padrao"; label = "Padrão"; }
    cancel_button;
  }
  errtile;
}
