// Profile of a bar of a 3D model: kind, position of the section, dimensions, favourites
// of the kind and bar type.
xdata_barra : dialog {
  label = "Dados da barra";
  : row {
    : column {
      : popup_list { key = "perfil"; label = "Perfil:"; edit_width = 12; }
      : image_button { key = "img_perfil"; width = 20; height = 8; color = -2; }
    }
    : column {
      : popup_list { key = "posicao"; label = "Posição:"; edit_width = 4; }
      : image_button { key = "img_posicao"; width = 20; height = 8; color = -2; }
    }
    : column {
      : row { key = "row_h"; : text { key = "txt_h"; label = "H"; width = 4; } : edit_box { key = "edt_h"; edit_width = 9; } }
      : row { key = "row_b"; : text { key = "txt_b"; label = "B"; width = 4; } : edit_box { key = "edt_b"; edit_width = 9; } }
      : row { key = "row_t"; : text { key = "txt_t"; label = "t"; width = 4; } : edit_box { key = "edt_t"; edit_width = 9; } }
      : row { key = "row_d"; : text { key = "txt_d"; label = "d"; width = 4; } : edit_box { key = "edt_d"; edit_width = 9; } }
      : row { key = "row_a"; : text { key = "txt_a"; label = ""; width = 4; } : edit_box { key = "edt_a"; edit_width = 9; } }
      : row { key = "row_e"; : text { key = "txt_e"; label = ""; width = 4; } : edit_box { key = "edt_e"; edit_width = 9; } }
    }
  }
  : boxed_column {
    label = "Favoritos";
    : text { key = "title_list"; width = 40; }
    : list_box { key = "lista"; width = 40; height = 8; tabs = "8 16 24 32 40"; }
    : row {
      key = "fav_bt_row";
      : button { key = "add_bt"; label = "Adicionar"; }
      : button { key = "del_bt"; label = "Remover"; }
      : button { key = "sub_bt"; label = "Substituir"; }
    }
  }
  : boxed_radio_row {
    key = "TipoRow";
    label = "Tipo de barra";
    : radio_button { key = "bt_barra"; label = "Barra"; }
    : radio_button { key = "bt_mt"; label = "Montante"; }
    : radio_button { key = "bt_di"; label = "Diagonal"; }
    : radio_button { key = "bt_bi"; label = "Bz Inferior"; }
    : radio_button { key = "bt_bs"; label = "Bz Superior"; }
    : radio_button { key = "bt_viga"; label = "Viga"; }
    : radio_button { key = "bt_pilar"; label = "Pilar"; }
    : radio_button { key = "bt_terca"; label = "Terça"; }
  }
  : text { key = "info_list"; width = 40; }
  ok_cancel;
}
