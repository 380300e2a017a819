// A user data file: load a saved set of values or save the current one.
FILE : dialog {
  label = "Arquivo de usuário";
  : row {
    : button { key = "load_bt"; label = "Carregar..."; }
    : button { key = "saveas_bt"; label = "Salvar como..."; }
    cancel_button;
  }
}
