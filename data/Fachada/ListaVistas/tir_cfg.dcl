// Settings of the tie rods.
CONFIG_TIRANTES : dialog {
  label = "Configuração dos tirantes";
  : row {
    : boxed_column {
      label = "Dados";
      : edit_box { key = "edit_perfil"; label = "Perfil:"; edit_width = 12; edit_limit = 24; }
      : edit_box { key = "edit_dim"; label = "Dimensões:"; edit_width = 12; edit_limit = 24; }
      : edit_box { key = "edit_dens_lin"; label = "Densidade linear (kg/m):"; edit_width = 8; edit_limit = 24; }
      : edit_box { key = "edit_folga_tir"; label = "Acréscimo (mm):"; edit_width = 10; edit_limit = 24; }
      : edit_box { key = "edit_marca"; label = "Marca:"; edit_width = 6; edit_limit = 24; }
      : edit_box { key = "edit_areapin"; label = "Área de pintura (m²/m):"; edit_width = 8; edit_limit = 24; }
    }
  }
  ok_cancel_err;
}
