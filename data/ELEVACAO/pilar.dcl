// The data of an elevation bar: its profile from the catalogues, the view, the role and the
// dimensions.
xdata_barra : dialog {
  label = "Dados da barra";
  : text { key = "title"; width = 40; }
  : row {
    : boxed_column {
      label = "Perfil";
      : popup_list { key = "perfil"; width = 12; }
      : image_button { key = "img_perfil"; width = 14; height = 6; color = -2; }
    }
    : boxed_column {
      label = "Posicao";
      : popup_list { key = "posicao"; width = 8; }
      : image_button { key = "img_posicao"; width = 14; height = 6; color = -2; }
    }
    : boxed_column {
      label = "Catalogo";
      : text { key = "title_list"; width = 30; }
      : list_box { key = "lista"; width = 30; height = 8; tabs = "8 16 24"; }
    }
  }
  : row {
    : boxed_column {
      label = "Dimensoes";
      : row { : text { key = "txt_h"; label = "H"; width = 4; } : edit_box { key = "edt_h"; edit_width = 8; } }
      : row { : text { key = "txt_b"; label = "B"; width = 4; } : edit_box { key = "edt_b"; edit_width = 8; } }
      : row { : text { key = "txt_t"; label = "tf"; width = 4; } : edit_box { key = "edt_t"; edit_width = 8; } }
      : row { : text { key = "txt_d"; label = "tw"; width = 4; } : edit_box { key = "edt_d"; edit_width = 8; } }
      : edit_box { key = "edt_trav"; label = "Travamento:"; edit_width = 8; }
    }
    : column {
      : boxed_radio_column {
        label = "Funcao";
        : radio_button { key = "bt_bs"; label = "Banzo superior"; }
        : radio_button { key = "bt_bi"; label = "Banzo inferior"; }
        : radio_button { key = "bt_di"; label = "Diagonal"; }
        : radio_button { key = "bt_mt"; label = "Montante"; }
      }
      : boxed_radio_row {
        label = "Barra";
        : radio_button { key = "rbt_pilar"; label = "Pilar"; }
        : radio_button { key = "rbt_viga"; label = "Viga"; }
      }
    }
  }
  : errtile { key = "error"; width = 40; }
  : row {
    : button { key = "bt_modificar"; label = "Modificar"; }
    ok_cancel;
  }
}
