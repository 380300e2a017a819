// A user data file: load, save, delete or rename a saved set of values.
FILE : dialog {
  label = "Arquivo de usuário";
  : row {
    : button { key = "load_bt"; label = "Carregar..."; }
    : button { key = "saveas_bt"; label = "Salvar como..."; }
    : button { key = "delete_bt"; label = "Apagar..."; }
    : button { key = "rename_bt"; label = "Renomear..."; }
    cancel_button;
  }
  errtile;
}
