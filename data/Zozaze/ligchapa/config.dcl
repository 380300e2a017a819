// Settings of the single-plate connection (ligchapa.cfg): the bolt group centred or from Ab,
// the automatic gauge or Af2, the multiples of the bolt diameter, the plate's projections, the
// hole clearance and the dimension style of the detail.
config : dialog {
  label = "Configuração - ligação com chapa simples";
  : row {
    : image { key = "img"; width = 30; height = 14; color = 0; }
    : column {
      : boxed_column {
        label = "Furação (x diâmetro)";
        : edit_box { key = "t_af"; label = "Af1:"; edit_width = 8; }
        : toggle { key = "centrada"; label = "Furação centrada na chapa"; }
        : edit_box { key = "t_ab"; label = "Ab:"; edit_width = 8; is_enabled = false; }
        : toggle { key = "auto"; label = "Gabarito automático (mesa / 4)"; }
        : edit_box { key = "t_af2"; label = "Af2:"; edit_width = 8; is_enabled = false; }
      }
      : boxed_column {
        label = "Chapa (mm)";
        : edit_box { key = "t_ab1"; label = "Ab1 (além da altura da viga):"; edit_width = 8; }
        : edit_box { key = "t_ab2"; label = "Ab2 (além da mesa da viga):"; edit_width = 8; }
        : edit_box { key = "folga"; label = "Folga de furação:"; edit_width = 8; }
      }
    }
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
