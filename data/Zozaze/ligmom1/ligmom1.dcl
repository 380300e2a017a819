// Moment connection with an end plate of at least eight bolts: bolts, distances, plate
// thickness and the drilled plates against the column flange.
ligmom1 : dialog {
  label = "Ligação de momento - chapa de topo (8 ou mais parafusos)";
  : row {
    : image { key = "img"; width = 40; height = 16; color = 0; }
    : column {
      : boxed_column {
        label = "Parafusos";
        : edit_box { key = "p_num"; label = "Número de Parafusos:"; edit_width = 8; value = "8"; }
        : edit_box { key = "p_diam"; label = "Diâmetro (mm):"; edit_width = 8; value = "20"; }
      }
      : boxed_column {
        label = "Distâncias (mm)";
        : edit_box { key = "af1"; label = "Af1:"; edit_width = 8; value = "40"; }
        : edit_box { key = "af2"; label = "Af2:"; edit_width = 8; value = "40"; }
        : edit_box { key = "af3"; label = "Af3:"; edit_width = 8; value = "60"; }
        : edit_box { key = "ab1"; label = "Ab1:"; edit_width = 8; value = "40"; }
        : edit_box { key = "ab2"; label = "Ab2:"; edit_width = 8; value = "40"; }
      }
      : edit_box { key = "t"; label = "Espessura da chapa t (mm):"; edit_width = 8; value = "25"; }
      : toggle { key = "nervura"; label = "Chapas de reforço na mesa do pilar"; value = "0"; }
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
