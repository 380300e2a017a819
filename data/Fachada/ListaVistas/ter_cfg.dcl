// Settings of the purlins: the dimensions of the purlin and its cleat, section and marks.
CONFIG_TERCAS : dialog {
  label = "Configuração das terças";
  : row {
    : column {
      : image { key = "tercas_cfg_slide"; width = 40; height = 14; color = 0; }
    }
    : boxed_column {
      label = "Dados";
      : edit_box { key = "edit_a"; label = "Cota \"a\" (mm):"; edit_width = 10; edit_limit = 24; }
      : edit_box { key = "edit_b"; label = "Cota \"b\" (mm):"; edit_width = 10; edit_limit = 24; }
      : edit_box { key = "edit_c"; label = "Cota \"c\" (mm):"; edit_width = 10; edit_limit = 24; }
      : edit_box { key = "edit_e"; label = "Cota \"e\" (mm):"; edit_width = 10; edit_limit = 24; }
      : edit_box { key = "edit_g"; label = "Cota \"g\" (mm):"; edit_width = 10; edit_limit = 24; }
      : edit_box { key = "edit_folga_terca"; label = "Folga de montagem (mm):"; edit_width = 10; edit_limit = 24; }
      : edit_box { key = "edit_perfil"; label = "Perfil:"; edit_width = 12; edit_limit = 24; }
      : edit_box { key = "edit_dim"; label = "Dimensões:"; edit_width = 12; edit_limit = 24; }
      : edit_box { key = "edit_dens_lin"; label = "Densidade linear (kg/m):"; edit_width = 8; edit_limit = 24; }
      : edit_box { key = "edit_marca"; label = "Marca:"; edit_width = 6; edit_limit = 24; }
      : edit_box { key = "edit_areapin"; label = "Área de pintura (m²/m):"; edit_width = 8; edit_limit = 24; }
    }
  }
  ok_cancel_err;
}
