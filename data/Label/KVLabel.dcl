// The piece label: the name and the number of the next label.
KVLabel : dialog {
  label = "Nome da Peça";
  : boxed_column {
    label = "Peça";
    : edit_box { key = "nome"; label = "Nome:"; edit_width = 12; edit_limit = 9; }
    : edit_box { key = "radical"; label = "Número:"; edit_width = 12; edit_limit = 9; }
  }
  : button { key = "config"; label = "Configurações..."; }
  ok_cancel;
  errtile;
}
