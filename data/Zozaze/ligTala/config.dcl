// Settings of the splice-plate connection (ligTala.cfg): the bolt lines centred or at a
// distance, the multiples of the bolt diameter proposed for the distances, the gaps f1 and
// f2, the hole clearance and the dimension style of the detail.
config : dialog {
  label = "Configuração - ligação com tala";
  : row {
    : column {
      : image { key = "img"; width = 30; height = 12; color = 0; }
      : image { key = "img2"; width = 30; height = 10; color = 0; }
    }
    : column {
      : toggle { key = "centrada"; label = "Parafusos centrados na chapa"; }
      : row {
        : text { key = "t1"; label = "Distância (mm):"; }
        : edit_box { key = "distancia"; edit_width = 8; is_enabled = false; }
      }
      : boxed_column {
        label = "Distâncias (x diâmetro)";
        : edit_box { key = "ab"; label = "Ab:"; edit_width = 8; }
        : edit_box { key = "af"; label = "Af:"; edit_width = 8; }
      }
      : edit_box { key = "f1"; label = "f1 (mm):"; edit_width = 8; }
      : edit_box { key = "f2"; label = "f2 (mm):"; edit_width = 8; }
      : edit_box { key = "folga"; label = "Folga de furação (mm):"; edit_width = 8; }
      : boxed_column {
        label = "Estilo de cota do detalhe";
        : toggle { key = "current"; label = "Usar o estilo corrente do desenho"; }
        : list_box { key = "lista_dim"; width = 30; height = 6; }
      }
    }
  }
  : row {
    ok_button;
    : button { key = "b_padrao"; label = "Padrão"; }
    cancel_button;
  }
  errtile;
}
