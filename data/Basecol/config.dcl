// The settings of the column bases ("baseCol.cfg"): extra stiffeners, edge distance, Af
// multiplier, hole clearance, cut-out and the dimension style of the drawings.
CONFIG : dialog {
  label = "Configurações da base de pilar";
  : boxed_column {
    label = "Enrijecedores";
    : toggle { key = "npeq_tog"; label = "Enrijecedores adicionais"; }
    : toggle { key = "central_tog"; label = "Centrais"; }
    : toggle { key = "laterais_tog"; label = "Laterais"; }
  }
  : boxed_column {
    label = "Geral";
    : edit_box { key = "borda_edit"; label = "Borda:"; edit_width = 8; edit_limit = 8; }
    : edit_box { key = "edit_afi"; label = "Afast. Afi:"; edit_width = 8; edit_limit = 8; }
    : edit_box { key = "edit_folga"; label = "Folga do furo:"; edit_width = 8; edit_limit = 8; }
    : edit_box { key = "edit_recorte"; label = "Recorte:"; edit_width = 8; edit_limit = 8; }
  }
  : boxed_column {
    label = "Cotas";
    : toggle { key = "dim_cur_tog"; label = "Usar a configuração atual de cotas"; }
    : popup_list { key = "lista_pop"; label = "Estilo:"; width = 30; }
  }
  : row {
    : button { key = "accept"; label = "OK"; is_default = true; }
    cancel_button;
  }
  errtile;
}
