// Settings of the bracing members: the distances from the module's corners, the length
// adjustment and the section.
CONFIG_CTV : dialog {
  label = "Configuração dos contraventos";
  : row {
    : column {
      : image { key = "ctv_cfg_slide"; width = 40; height = 12; color = 0; }
      : row {
        : image { key = "det_1"; width = 20; height = 8; color = 0; }
        : image { key = "det_2"; width = 20; height = 8; color = 0; }
      }
    }
    : boxed_column {
      label = "Dados";
      : edit_box { key = "edit_d1"; label = "d1 (mm):"; edit_width = 10; edit_limit = 24; }
      : edit_box { key = "edit_d2"; label = "d2 (mm):"; edit_width = 10; edit_limit = 24; }
      : edit_box { key = "edit_d3"; label = "d3 (mm):"; edit_width = 10; edit_limit = 24; }
      : edit_box { key = "edit_d4"; label = "d4 (mm):"; edit_width = 10; edit_limit = 24; }
      : edit_box { key = "edit_ajuste_ctv"; label = "Ajuste (mm):"; edit_width = 10; edit_limit = 24; }
      : edit_box { key = "edit_perfil"; label = "Perfil:"; edit_width = 12; edit_limit = 24; }
      : edit_box { key = "edit_dim"; label = "Dimensões:"; edit_width = 12; edit_limit = 24; }
      : edit_box { key = "edit_dens_lin"; label = "Densidade linear (kg/m):"; edit_width = 8; edit_limit = 24; }
      : edit_box { key = "edit_marca"; label = "Marca:"; edit_width = 6; edit_limit = 24; }
      : edit_box { key = "edit_areapin"; label = "Área de pintura (m²/m):"; edit_width = 8; edit_limit = 24; }
    }
  }
  ok_cancel_err;
}
