// Settings of the rigid sag rods.
CONFIG_CORRENTES_RIG : dialog {
  label = "Configuração das correntes rígidas";
  : row {
    : boxed_column {
      label = "Dados";
      : edit_box { key = "edit_perfil"; label = "Perfil:"; edit_width = 12; edit_limit = 24; }
      : edit_box { key = "edit_dim"; label = "Dimensões:"; edit_width = 12; edit_limit = 24; }
      : edit_box { key = "edit_folga_cor_rig"; label = "Folga (mm):"; edit_width = 10; edit_limit = 24; }
      : edit_box { key = "edit_dens_lin_cor_rig"; label = "Densidade linear (kg/m):"; edit_width = 8; edit_limit = 24; }
      : edit_box { key = "edit_marca"; label = "Marca:"; edit_width = 6; edit_limit = 24; }
      : edit_box { key = "edit_areapin"; label = "Área de pintura (m²/m):"; edit_width = 8; edit_limit = 24; }
    }
  }
  ok_cancel_err;
}
