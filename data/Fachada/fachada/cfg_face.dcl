// The facade settings: the distances a new purlin layout starts from, and whether every
// purlin interval is dimensioned.
CFG_FACHADA : dialog {
  label = "Configuração da fachada";
  : boxed_column {
    label = "Terças";
    : edit_box { key = "edit_aft1_cfg"; label = "Afastamento 1 padrão (mm):"; edit_width = 7; edit_limit = 8; }
    : edit_box { key = "edit_aft2_cfg"; label = "Afastamento 2 padrão (mm):"; edit_width = 7; edit_limit = 8; }
    : toggle { key = "cotar_inter_tg"; label = "Cotar todos os inter terças"; }
  }
  ok_cancel;
}
