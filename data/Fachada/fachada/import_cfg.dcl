// The import of purlin positions: the drawing unit of the section and the method.
IMPORT_CFG : dialog {
  label = "Importar terças";
  : boxed_radio_column {
    label = "Unidade do desenho";
    : radio_button { key = "mm_rd"; label = "Milímetros"; }
    : radio_button { key = "cm_rd"; label = "Centímetros"; }
    : radio_button { key = "m_rd"; label = "Metros"; }
  }
  : boxed_radio_column {
    label = "Método";
    : radio_button { key = "tat_rd"; label = "Indicar os suportes"; }
    : radio_button { key = "auto_rd"; label = "Automático"; }
  }
  ok_cancel;
}
