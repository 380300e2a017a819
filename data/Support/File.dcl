// A user data file: load a saved set of values or save the current one; rename, delete and
// new serve the modules that keep a current data file.
FILE : dialog {
  label = "Arquivo de usuário";
  : row {
    : button { key = "load_bt"; label = "Carregar..."; }
    : button { key = "saveas_bt"; label = "Salvar como..."; }
    : button { key = "rename_bt"; label = "Renomear..."; }
    : button { key = "delete_bt"; label = "Apagar..."; }
    : button { key = "new_bt"; label = "Novo..."; }
    cancel_button;
  }
  errtile;
}
