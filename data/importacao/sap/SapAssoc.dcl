// The length and force units of the analysis models read, and their factors towards
// millimetres and newtons.
sapunitassoc : dialog {
  label = "Importação Sap - Unidades";
  : row {
    : list_box { key = "list_key"; label = "Unidades:"; width = 16; height = 10; }
    : column {
      : text { key = "unit_text"; width = 44; }
      : edit_box { key = "conv_key"; label = "Fator:"; edit_width = 14; }
      : button { key = "save_key"; label = "Aplicar"; fixed_width = true; }
      : spacer { height = 1; }
    }
  }
  : errtile { key = "error"; width = 44; }
  : row {
    : button { key = "accept"; label = "OK"; is_default = true; fixed_width = true; }
    : button { key = "cancel"; label = "Cancel"; is_cancel = true; fixed_width = true; }
    : button { key = "help"; label = "Ajuda"; fixed_width = true; }
  }
}
