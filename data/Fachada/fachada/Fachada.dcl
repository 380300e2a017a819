// The facade dialog: eave height and parapet, sag rods and bracing, the bill of materials, and
// the buttons that open the purlin spacings, the list, the settings and the import.
FACHADA : dialog {
  label = "Fachadas";
  : row {
    : column {
      : image { key = "planta_bt"; width = 36; height = 14; color = -2; }
    }
    : column {
      : boxed_column {
        label = "Alturas";
        : edit_box { key = "edit_pedir"; label = "Pé-direito (mm):"; edit_width = 8; edit_limit = 8; }
        : toggle { key = "plat_sim"; label = "Platibanda"; }
        : edit_box { key = "edit_plat"; label = "Altura da platibanda (mm):"; edit_width = 8; edit_limit = 8; }
      }
      : boxed_column {
        label = "Correntes e contraventos";
        : radio_row {
          : text { label = "Linhas por módulo:"; }
          : radio_button { key = "lc1_rd"; label = "1"; }
          : radio_button { key = "lc2_rd"; label = "2"; }
          : radio_button { key = "lc3_rd"; label = "3"; }
        }
        : toggle { key = "rigidas_tg"; label = "Todas as correntes rígidas"; }
        : toggle { key = "cima_tg"; label = "Rígidas só no intervalo superior"; }
        : edit_box { key = "edit_passo"; label = "Passo do contraventamento (1 a 3):"; edit_width = 3; edit_limit = 2; }
        : toggle { key = "manual_tg"; label = "Indicar módulos contraventados"; }
      }
      : toggle { key = "bom_sim"; label = "Lista de materiais"; }
    }
  }
  : row {
    : button { key = "tercas_bt"; label = "Terças..."; }
    : button { key = "bom_bt"; label = "Lista..."; }
    : button { key = "config_bt"; label = "Configurar..."; }
    : button { key = "import_bt"; label = "Importar..."; }
  }
  ok_cancel_err;
}
