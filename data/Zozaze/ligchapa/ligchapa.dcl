// Single-plate shear connection: bolts, distances and plate thickness; Ab and Af2 are enabled
// by the settings (not centred, no automatic gauge).
ligchapa : dialog {
  label = "Ligação com chapa simples";
  : row {
    : image { key = "img"; width = 40; height = 16; color = 0; }
    : column {
      : boxed_column {
        label = "Parafusos";
        : edit_box { key = "t_num"; label = "Número de Parafusos:"; edit_width = 8; value = "4"; }
        : edit_box { key = "t_diam"; label = "Diâmetro (mm):"; edit_width = 8; value = "16"; }
      }
      : boxed_column {
        label = "Distâncias (mm)";
        : edit_box { key = "t_ab"; label = "Ab:"; edit_width = 8; is_enabled = false; }
        : edit_box { key = "t_af1"; label = "Af1:"; edit_width = 8; value = "70"; }
        : edit_box { key = "t_af2"; label = "Af2:"; edit_width = 8; is_enabled = false; }
      }
      : edit_box { key = "t_t"; label = "Espessura da chapa t (mm):"; edit_width = 8; value = "8"; }
      : toggle { key = "gerar_listamat"; label = "Gerar lista de material"; }
    }
  }
  : row {
    : button { key = "b_inserir"; label = "Inserir"; is_default = true; }
    : button { key = "b_config"; label = "Configurar..."; }
    : button { key = "b_duvida"; label = "Ajuda furação..."; is_enabled = false; }
    cancel_button;
  }
  errtile;
}
