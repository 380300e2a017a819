// Settings of the flexible sag rods, with their number of lines.
CONFIG_CORRENTES_FLEX : dialog {
  label = "Configuração das correntes flexíveis";
  : row {
    : boxed_column {
      label = "Dados";
      : edit_box { key = "edit_folga_cor_flex"; label = "Acréscimo (mm):"; edit_width = 10; edit_limit = 24; }
      : edit_box { key = "edit_dens_lin_cor_flex"; label = "Densidade linear (kg/m):"; edit_width = 8; edit_limit = 24; }
      : edit_box { key = "edit_perfil"; label = "Perfil:"; edit_width = 12; edit_limit = 24; }
      : edit_box { key = "edit_dim"; label = "Dimensões:"; edit_width = 12; edit_limit = 24; }
      : edit_box { key = "edit_marca"; label = "Marca:"; edit_width = 6; edit_limit = 24; }
      : edit_box { key = "edit_areapin"; label = "Área de pintura (m²/m):"; edit_width = 8; edit_limit = 24; }
      : boxed_radio_row {
        label = "Prumadas";
        : radio_button { key = "prumada_1_rd"; label = "1"; }
        : radio_button { key = "prumada_2_rd"; label = "2"; }
      }
    }
  }
  ok_cancel_err;
}
