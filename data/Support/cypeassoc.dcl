// Which outside section series belong to each profile kind.
cype_assoc : dialog {
  label = "Associação de séries";
  : text { key = "title_bar"; label = "Séries associadas ao perfil"; width = 60; }
  : row {
    : column {
      : image_button { key = "img_perfil"; width = 20; height = 9; color = 0; }
      : row {
        : button { key = "bt_prev"; label = "<"; fixed_width = true; }
        : text { key = "txt_perfil"; width = 10; }
        : button { key = "bt_next"; label = ">"; fixed_width = true; }
      }
      : popup_list { key = "perf_pop"; label = "Perfil:"; edit_width = 10; }
    }
    : column {
      : list_box { key = "lst_strings"; label = "Séries:"; width = 24; height = 10; }
      : edit_box { key = "edt_strassoc"; label = "Série:"; edit_width = 16; }
      : row {
        : button { key = "bt_add"; label = "Adicionar"; }
        : button { key = "bt_del"; label = "Remover"; }
      }
    }
  }
  ok_cancel;
}
