// Camber of a truss: the camber at the apex and the chords that follow it.
ContraFlecha : dialog {
  label = "Contra-Flecha";
  : edit_box { key = "contraflecha"; label = "Contra-Flecha:"; edit_width = 12; }
  : boxed_radio_row {
    label = "Escolher os banzos";
    : radio_button { key = "sim"; label = "Sim"; value = "1"; }
    : radio_button { key = "nao"; label = "Não"; }
  }
  : boxed_radio_column {
    label = "Aplicar em";
    : radio_button { key = "banzo_inf"; label = "Banzo Inferior"; value = "1"; }
    : radio_button { key = "dois_banzos"; label = "Banzos Inferior e Superior"; }
  }
  ok_cancel_err;
}
