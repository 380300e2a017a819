// Splice-plate connection: bolt group 1 through the splice plate and the beam web (absent
// when the splice plate is welded to the beam), bolt group 2 through the splice plate and
// the column plate, and the thickness of both plates.
ligTala : dialog {
  label = "Ligação com chapa de topo e tala";
  : row {
    : column {
      : image_button { key = "img1"; width = 40; height = 14; color = 0; }
      : image { key = "img2"; width = 40; height = 10; color = 0; }
    }
    : column {
      : toggle { key = "solda"; label = "Tala soldada na viga"; value = "1"; }
      : boxed_column {
        label = "Parafusos na viga (grupo 1)";
        : text { key = "t1"; label = "Tala e alma da viga"; }
        : row {
          : text { key = "t2"; label = "Linhas:"; }
          : radio_row { key = "radio1"; value = "2";
            : radio_button { key = "1"; label = "1"; }
            : radio_button { key = "2"; label = "2"; }
          }
        }
        : row { : text { key = "t3"; label = "Número de Parafusos:"; }
                : edit_box { key = "p_num1"; edit_width = 8; value = "6"; } }
        : row { : text { key = "t4"; label = "Diâmetro (mm):"; }
                : edit_box { key = "p_diam1"; edit_width = 8; value = "20"; } }
        : row { : text { key = "t5"; label = "Ab1 (mm):"; }
                : edit_box { key = "ab1"; edit_width = 8; value = "40"; } }
        : row { : text { key = "t6"; label = "Af1 (mm):"; }
                : edit_box { key = "af1"; edit_width = 8; value = "70"; } }
        : text { key = "t7"; label = "Ab1: borda da tala ao parafuso"; }
        : text { key = "t8"; label = "Af1: entre parafusos e entre linhas"; }
      }
      : boxed_column {
        label = "Parafusos na chapa do pilar (grupo 2)";
        : radio_row { key = "radio2"; label = "Linhas:"; value = "02";
          : radio_button { key = "01"; label = "1"; }
          : radio_button { key = "02"; label = "2"; }
        }
        : edit_box { key = "p_num2"; label = "Número de Parafusos:"; edit_width = 8; value = "4"; }
        : edit_box { key = "p_diam2"; label = "Diâmetro (mm):"; edit_width = 8; value = "20"; }
        : edit_box { key = "ab2"; label = "Ab2 (mm):"; edit_width = 8; value = "35"; }
        : edit_box { key = "af2"; label = "Af2 (mm):"; edit_width = 8; value = "70"; }
      }
      : edit_box { key = "esp"; label = "Espessura da Chapa (mm):"; edit_width = 8; value = "10"; }
      : toggle { key = "travar"; label = "Valores da última ligação"; }
      : toggle { key = "gerar_listamat"; label = "Gerar lista de material"; }
    }
  }
  : row {
    : button { key = "b_inserir"; label = "Inserir"; is_default = true; }
    : button { key = "b_config"; label = "Configurar..."; }
    cancel_button;
  }
  errtile;
}
