// The foot of the column: anchor bolts, chord type and section, base spacing.
base_pilar : dialog {
  label = "Base do pilar";
  : row {
    : boxed_column {
      label = "Chumbadores";
      : edit_box { key = "dn"; label = "Diametro:"; edit_width = 6; edit_limit = 11; }
      : edit_box { key = "num_pernas"; label = "Numero:"; edit_width = 6; edit_limit = 11; }
      : edit_box { key = "esp_pernas"; label = "Afastamento:"; edit_width = 6; edit_limit = 11; }
    }
    : image_button { key = "img3"; width = 16; height = 8; color = 0; }
  }
  : row {
    : column {
      : text { key = "msglistbox"; width = 24; label = "  H    B    t"; }
      : list_box { key = "lista_perfis"; width = 24; height = 6; tabs = "5 10 15"; }
    }
    : boxed_column {
      label = "Perfil";
      : row { : text { key = "editmsg1"; width = 3; label = "H "; } : edit_box { key = "base_h"; edit_width = 6; edit_limit = 11; } }
      : row { : text { key = "editmsg2"; width = 3; label = "B "; } : edit_box { key = "base_b"; edit_width = 6; edit_limit = 11; } }
      : row { : text { key = "editmsg3"; width = 3; label = "t "; } : edit_box { key = "base_tf"; edit_width = 6; edit_limit = 11; } }
      : row { : text { key = "editmsg4"; width = 3; label = "  "; } : edit_box { key = "base_tw"; edit_width = 6; edit_limit = 11; } }
      : row { : text { key = "editmsg5"; width = 3; label = "Af"; } : edit_box { key = "base_af"; edit_width = 6; edit_limit = 11; } }
      : row { : text { key = "editmsg6"; width = 3; label = "D "; } : edit_box { key = "base_d"; edit_width = 6; edit_limit = 11; } }
    }
  }
  : button { key = "chapa_base"; label = "Chapa base..."; }
  ok_cancel;
  errtile;
}
