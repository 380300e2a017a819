// The column dialog: the column being detailed, its pieces and what to do with it.
pilar : dialog {
  label = "Detalhamento de pilares";
  : text { key = "pilar_name"; width = 40; alignment = centered; }
  : popup_list { key = "pnum_pop"; label = "Trecho:"; edit_width = 6; width = 20; }
  spacer;
  : row {
    : button { key = "import3d_bt"; label = "Importar 3D..."; }
    : button { key = "import_bt"; label = "Importar estrutura..."; }
  }
  : row {
    : button { key = "accept"; label = "OK"; is_default = true; }
    : button { key = "cancel"; label = "Cancelar"; is_cancel = true; }
  }
  : errtile { key = "error"; width = 40; }
}
