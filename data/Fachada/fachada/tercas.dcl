// The purlin spacings: the distances from the column top and from the floor, the spacings
// between them from the top down, and the span they must fill.
TERCAS : dialog {
  label = "Terças da fachada";
  : row {
    : image { key = "tercas_img"; width = 24; height = 16; color = 0; }
    : column {
      : edit_box { key = "edit_aft1"; label = "Afastamento 1 - topo do pilar (mm):"; edit_width = 7; edit_limit = 8; }
      : edit_box { key = "edit_aft2"; label = "Afastamento 2 - piso (mm):"; edit_width = 7; edit_limit = 8; }
      : edit_box { key = "edit_inter"; label = "Inter terças (mm):"; edit_width = 7; edit_limit = 8; }
      : edit_box { key = "edit_qtd_inter"; label = "Quantidade de módulos:"; edit_width = 7; edit_limit = 3; }
      : text { key = "vao_txt"; label = ""; width = 24; }
      : list_box { key = "inter_lst"; label = "Posição  Valor"; height = 8; width = 24; }
      : row {
        : edit_box { key = "edit_pos"; label = "Posição:"; edit_width = 3; edit_limit = 3; }
        : edit_box { key = "edit_valor"; label = "Valor:"; edit_width = 6; edit_limit = 8; }
        : button { key = "ret_inter_bt"; label = "Alterar"; fixed_width = true; }
      }
    }
  }
  ok_cancel_err;
}
