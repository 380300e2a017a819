// Half of a parabolic arched truss: span, rise, truss height, chord facing, dimensions and
// the modules along the arc.
TrelArco : dialog {
  label = "Trelica em Arco";
  : row {
    : image { key = "figura"; width = 40; height = 12; color = -15; }
    : column {
      : edit_box { key = "edit_vao"; label = "Vao (mm):"; edit_width = 8; }
      : edit_box { key = "edit_flecha"; label = "Flecha (mm):"; edit_width = 8; }
      : edit_box { key = "edit_h"; label = "Altura h (mm):"; edit_width = 8; }
      : text { key = "edit_text"; width = 22; }
      : row {
        : toggle { key = "vestir_tg"; label = "Vestir banzos"; }
        : edit_box { key = "edit_vestir"; edit_width = 6; }
      }
      : toggle { key = "cotar_tg"; label = "Cotar"; }
    }
  }
  : row {
    : boxed_column {
      label = "Modulos";
      : edit_box { key = "edit_modulos"; label = "Comprimento (mm):"; edit_width = 8; }
      : edit_box { key = "edit_qtd_mod"; label = "Quantidade:"; edit_width = 8; }
      : list_box { key = "modulos_lst"; label = "Pos     Modulo"; height = 8; width = 24; }
    }
    : boxed_column {
      label = "Editar modulo";
      : text { key = "pos_str"; label = "Posicao:"; }
      : edit_box { key = "edit_pos"; edit_width = 6; }
      : text { key = "modulo_value_str"; label = "Comprimento:"; }
      : edit_box { key = "edit_edit_mod"; edit_width = 8; }
      : button { key = "ret_bt"; label = "Aplicar"; }
    }
  }
  : row {
    : button { key = "files_bt"; label = "Arquivos..."; }
    : button { key = "config_bt"; label = "Configurar..."; }
    : text { key = "label"; width = 40; }
  }
  : errtile { key = "error"; width = 50; }
  ok_cancel;
}
