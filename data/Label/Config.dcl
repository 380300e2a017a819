// How the labels are made: the number step, the direction, the mode and the styles.
Configuracoes : dialog {
  label = "Configurações";
  : edit_box { key = "incremento"; label = "Incremento:"; edit_width = 8; edit_limit = 9; }
  : row {
    : boxed_radio_column {
      label = "Alinhamento";
      : radio_button { key = "ponto"; label = "Ângulo"; }
      : radio_button { key = "entidade"; label = "Entidade"; }
    }
    : boxed_radio_column {
      label = "Modo";
      : radio_button { key = "manual"; label = "Manual"; }
      : radio_button { key = "automatico"; label = "Automático"; }
      : radio_button { key = "semiauto"; label = "Semi-automático"; }
    }
  }
  : boxed_column {
    label = "Estilos";
    : toggle { key = "dimcorrente"; label = "Usar o estilo de cota corrente"; }
    : popup_list { key = "popdimstyle"; label = "Cota:"; edit_width = 20; }
    : toggle { key = "textcorrente"; label = "Usar o estilo de texto corrente"; }
    : popup_list { key = "poptextstyle"; label = "Texto:"; edit_width = 20; }
  }
  ok_cancel;
  errtile;
}
