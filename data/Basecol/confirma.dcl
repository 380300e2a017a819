// Whether the picked member is one of the two members of the column.
confirma : dialog {
  label = "Base de pilar";
  : text { label = "Este perfil faz parte de um pilar de dois perfis?"; }
  : row {
    : button { key = "sim"; label = "Sim"; is_default = true; }
    : button { key = "nao"; label = "Não"; is_cancel = true; }
  }
}
