// The plates of a column base: plate A (the base plate), the stiffener plates B and C, the
// distances Af1 and Af2, and the arrangement chosen by clicking the pictures.
chapa_baseColar : dialog {
  label = "Chapas da base de pilar";
  : row {
    : image_button { key = "img1"; width = 30; height = 12; color = -15; }
    : image_button { key = "img2"; width = 30; height = 12; color = -15; }
  }
  : row {
    : boxed_column {
      label = "Chapa Base";
      : edit_box { key = "ch_base_esp"; label = "Esp:"; edit_width = 8; edit_limit = 8; }
      : toggle { key = "ch_base_continua"; label = "Contínua"; value = "1"; }
      : edit_box { key = "ch_base_l1"; label = "l1:"; edit_width = 8; edit_limit = 8; is_enabled = false; }
    }
    : boxed_column {
      label = "Chapa B";
      : edit_box { key = "ch_b_altura"; label = "Altura:"; edit_width = 8; edit_limit = 8; }
      : edit_box { key = "ch_b_esp"; label = "Espessura:"; edit_width = 8; edit_limit = 8; }
    }
    : boxed_column {
      label = "Chapa C";
      : edit_box { key = "ch_c_altura"; label = "Altura:"; edit_width = 8; edit_limit = 8; }
      : edit_box { key = "esp_chapa_c"; label = "Espessura:"; edit_width = 8; edit_limit = 8; }
    }
    : boxed_column {
      label = "Afastamentos";
      : edit_box { key = "afasta_1"; label = "Af1:"; edit_width = 8; edit_limit = 8; }
      : edit_box { key = "afasta_2"; label = "Af2:"; edit_width = 8; edit_limit = 8; }
    }
  }
  : row {
    : button { key = "accept"; label = "OK"; is_default = true; }
    cancel_button;
    : button { key = "config_btn"; label = "Configurar..."; }
  }
  errtile;
}
