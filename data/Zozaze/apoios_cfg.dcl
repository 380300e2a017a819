// The defaults of the connections (apoios.cfg): the hole clearance, the multiples of the bolt
// diameter proposed for edge distances and spacings, and the dimension style of the details.
apoios_cfg : dialog {
  label = "Padrões das ligações";
  : boxed_column {
    label = "Furação";
    : edit_box { key = "folga"; label = "Folga de furação (mm):"; edit_width = 8; edit_limit = 8; }
    : edit_box { key = "ab"; label = "Ab (x diâmetro):"; edit_width = 8; edit_limit = 8; }
    : edit_box { key = "af"; label = "Af (x diâmetro):"; edit_width = 8; edit_limit = 8; }
  }
  : boxed_column {
    label = "Estilo de cota dos detalhes";
    : toggle { key = "dim_cur_tog"; label = "Usar o estilo corrente do desenho"; }
    : list_box { key = "lista_dim"; width = 30; height = 6; }
  }
  ok_cancel_err;
}
