// The side view of a profile: the view by its figure, the length typed or picked, the
// insertion point, pick-and-go and the bill of materials.
vista_figura : image_button { width = 10; height = 5; color = -2; fixed_width = true; fixed_height = true; }

vistas_geracao : dialog {
  label = "Vistas do perfil";
  : boxed_row {
    label = "Vista";
    : image { key = "fig0"; width = 10; height = 5; color = -2; fixed_width = true; fixed_height = true; }
    : vista_figura { key = "fig1"; }
    : vista_figura { key = "fig2"; }
    : vista_figura { key = "fig3"; }
    : vista_figura { key = "fig4"; }
  }
  : row {
    : column {
      : image { key = "PreviewVista"; width = 24; height = 10; color = -2; }
    }
    : column {
      : row {
        : edit_box { key = "l"; label = "Comprimento:"; edit_width = 10; edit_limit = 20; }
        : button { key = "pick"; label = "Indicar <"; }
      }
      : row {
        : edit_box { key = "insertionP"; label = "Ponto de inserção:"; edit_width = 3; }
        : slider { key = "ip"; min_value = 1; max_value = 5; small_increment = 1; width = 12; }
      }
      : toggle { key = "pickngo"; label = "Inserir entre pontos (pick and go)"; }
      : toggle { key = "gerar_listamat"; label = "Lista de materiais"; }
      : edit_box { key = "num_pecas"; label = "Número de peças:"; edit_width = 5; }
    }
  }
  : errtile { key = "error"; width = 40; }
  ok_cancel;
}
