// The hole layout of a bolted truss bar: one or two bolt lines, bolts per row, bolt diameter
// and clearance, the gauges from the flange edge, the pitch and the end distances.
dclfurabarra : dialog {
  label = "Furação de barra";
  : row {
    : column {
      : boxed_radio_column {
        label = "Furação";
        : radio_button { key = "rb_1linha"; label = "1 linha de furos"; }
        : radio_button { key = "rb_2linhas"; label = "2 linhas de furos"; }
      }
      : boxed_column {
        label = "Parafusos";
        : edit_box { key = "num_parafusos"; label = "Parafusos por fila (n):"; edit_width = 6; }
        : edit_box { key = "diam_parafuso"; label = "Diâmetro (db):"; edit_width = 6; }
        : edit_box { key = "folga_parafuso"; label = "Folga do furo (k):"; edit_width = 6; }
      }
    }
    : column {
      : image { key = "img_furacao"; width = 36; height = 14; color = 0; }
      : row {
        : text { label = "Aba (B):"; width = 10; }
        : text { key = "txt_aba"; width = 10; }
      }
    }
  }
  : boxed_row {
    label = "Gabaritos e distâncias (mm)";
    : column {
      : edit_box { key = "edt_a"; label = "a:"; edit_width = 6; }
      : edit_box { key = "edt_b"; label = "b:"; edit_width = 6; }
    }
    : column {
      : edit_box { key = "edt_c"; label = "c:"; edit_width = 6; }
      : edit_box { key = "edt_f3"; label = "f3:"; edit_width = 6; }
    }
    : column {
      : edit_box { key = "edt_f1"; label = "f1:"; edit_width = 6; }
      : edit_box { key = "edt_f2"; label = "f2:"; edit_width = 6; }
    }
  }
  ok_cancel;
}
