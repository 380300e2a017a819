// Whether to draw the connection's fabrication detail.
simnao : dialog {
  label = "Detalhamento";
  : text { label = "Deseja desenhar o detalhamento da ligação?"; }
  : row {
    : button { key = "sim"; label = "Sim"; is_default = true; }
    : button { key = "nao"; label = "Não"; is_cancel = true; }
  }
}
