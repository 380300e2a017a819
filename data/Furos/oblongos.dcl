// Slot patterns: the round-hole settings with the slot length and orientation.
OBLONGOS : dialog {
  label = "Oblongos";
  : row {
    : column {
      : boxed_column {
        label = "Oblongos";
        : edit_box { key = "edit_linhas"; label = "Linhas:"; edit_width = 6; edit_limit = 5; }
        : edit_box { key = "edit_colunas"; label = "Colunas:"; edit_width = 6; edit_limit = 5; }
        : edit_box { key = "edit_inter_linhas"; label = "Inter Linhas:"; edit_width = 6; edit_limit = 5; }
        : edit_box { key = "edit_inter_colunas"; label = "Inter Colunas:"; edit_width = 6; edit_limit = 5; }
        : edit_box { key = "edit_diam_furos"; label = "Largura:"; edit_width = 6; edit_limit = 5; }
        : edit_box { key = "edit_comprim"; label = "Comprimento:"; edit_width = 8; edit_limit = 7; }
      }
      : boxed_radio_row {
        label = "Orientacao";
        : radio_button { key = "vertical_rd"; label = "Vertical"; }
        : radio_button { key = "horizontal_rd"; label = "Horizontal"; }
      }
      : boxed_column {
        label = "Blocos";
        : edit_box { key = "edit_qtd_blocos"; label = "Quantidade:"; edit_width = 6; edit_limit = 5; }
        : edit_box { key = "edit_aft"; label = "Afastamento:"; edit_width = 6; edit_limit = 5; }
      }
    }
    : column {
      : image_button { key = "slide_1"; width = 30; height = 12; color = 0; }
      : boxed_radio_column {
        label = "Insercao";
        : radio_button { key = "pick_rd"; label = "Ponto de insercao"; }
        : radio_button { key = "xy_rd"; label = "Distancias a referencias"; }
      }
      : toggle { key = "cotar_tg"; label = "Cotar"; }
      : toggle { key = "des_mult"; label = "Desenho multiplo"; }
      : button { key = "furos_bt"; label = "<< Furos"; }
    }
  }
  ok_cancel;
  errtile;
}
