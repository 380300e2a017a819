// Settings of the angle-cleat connection (cant.cfg): the gaps f1 and f2 at the column face,
// the multiples of the bolt diameter proposed for Ab and Af, where the hole group lies on the
// beam, the hole clearance, the dimension style of the detail and which line of the beam the
// picked point takes.
config : dialog {
  label = "Configuração - ligação por cantoneiras";
  : row {
    : image { key = "img"; width = 24; height = 10; color = 0; }
    : column {
      : edit_box { key = "f1"; label = "f1 (mm):"; edit_width = 8; edit_limit = 8; }
      : edit_box { key = "f2"; label = "f2 (mm):"; edit_width = 8; edit_limit = 8; }
    }
  }
  : boxed_column {
    label = "Propostas (x diâmetro)";
    : row {
      : toggle { key = "tab"; label = ""; }
      : text { key = "t3"; label = "Ab:"; }
      : edit_box { key = "ab"; edit_width = 8; edit_limit = 8; }
      : text { key = "t5"; label = "x d"; }
    }
    : row {
      : toggle { key = "taf"; label = ""; }
      : text { key = "t4"; label = "Af:"; }
      : edit_box { key = "af"; edit_width = 8; edit_limit = 8; }
      : text { key = "t6"; label = "x d"; }
    }
  }
  : boxed_column {
    label = "Furação na viga";
    : toggle { key = "fcentrada"; label = "Furação centrada na altura da viga"; }
    : row {
      : text { key = "t1"; label = "Afastamento superior:"; }
      : edit_box { key = "af_furo"; edit_width = 8; edit_limit = 8; }
      : text { key = "t2"; label = "mm"; }
    }
    : edit_box { key = "folga"; label = "Folga de furação (mm):"; edit_width = 8; edit_limit = 8; }
  }
  : boxed_radio_column {
    key = "ins";
    label = "Ponto indicado no pilar";
    : radio_button { key = "pieixo"; label = "Eixo da viga"; }
    : radio_button { key = "pisup"; label = "Face superior da viga"; }
    : radio_button { key = "piinf"; label = "Face inferior da viga"; }
  }
  : boxed_column {
    label = "Estilo de cota do detalhe";
    : toggle { key = "current"; label = "Usar o estilo corrente do desenho"; }
    : list_box { key = "lista_dim"; width = 30; height = 6; }
  }
  : row {
    ok_button;
    : button { key = "b_padrao"; label = "Padrão"; }
    cancel_button;
  }
  errtile;
}
