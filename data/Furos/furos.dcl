// Round-hole patterns: rows and columns of holes, blocks along X, where the insertion point
// lies in the group, dimensions and repeated insertion.
FUROS : dialog {
  label = "Furos";
  : row {
    : column {
      : boxed_column {
        label = "Furos";
        : edit_box { key = "edit_linhas"; label = "Linhas:"; edit_width = 6; edit_limit = 5; }
        : edit_box { key = "edit_colunas"; label = "Colunas:"; edit_width = 6; edit_limit = 5; }
        : edit_box { key = "edit_inter_linhas"; label = "Inter Linhas:"; edit_width = 6; edit_limit = 5; }
        : edit_box { key = "edit_inter_colunas"; label = "Inter Colunas:"; edit_width = 6; edit_limit = 5; }
        : edit_box { key = "edit_diam_furos"; label = "Diametro:"; edit_width = 6; edit_limit = 5; }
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
      : button { key = "oblongos_bt"; label = "Oblongos >>"; }
    }
  }
  ok_cancel;
  errtile;
}
