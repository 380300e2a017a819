// The base plate of the column and the plates B and C.
chapa_baseColar : dialog {
  label = "Chapa base do pilar";
  : row {
    : image { key = "img1"; width = 16; height = 8; color = -15; }
    : image { key = "img2"; width = 16; height = 8; color = -15; }
  }
  : row {
    : boxed_column {
      label = "Chapa base";
      : toggle { key = "ch_base_continua"; label = "Continua"; }
      : edit_box { key = "ch_base_esp"; label = "Esp.:"; edit_width = 6; edit_limit = 11; }
      : edit_box { key = "ch_base_l1"; label = "L1:"; edit_width = 6; edit_limit = 11; }
      : edit_box { key = "afasta_1"; label = "Af1:"; edit_width = 6; edit_limit = 11; }
      : edit_box { key = "afasta_2"; label = "Af2:"; edit_width = 6; edit_limit = 11; }
    }
    : boxed_column {
      label = "Chapas B e C";
      : edit_box { key = "ch_b_altura"; label = "Altura B:"; edit_width = 6; edit_limit = 11; }
      : edit_box { key = "ch_b_esp"; label = "Esp. B:"; edit_width = 6; edit_limit = 11; }
      : edit_box { key = "ch_c_altura"; label = "Altura C:"; edit_width = 6; edit_limit = 11; }
      : edit_box { key = "esp_chapa_c"; label = "Esp. C:"; edit_width = 6; edit_limit = 11; }
    }
  }
  : button { key = "config_btn"; label = "Configuracoes..."; }
  ok_cancel;
  errtile;
}
