// Angle-cleat connection: bolts at the column, distances, the angle from the inch table or of
// the user's sizes, folded or rolled, and whether the angles are bolted to the beam too (a
// click on the picture).
cant : dialog {
  label = "Ligação por cantoneiras";
  : row {
    : column {
      : image_button { key = "img1"; width = 36; height = 14; color = 0; }
      : text { label = "Clique na figura: parafusar também na viga"; }
    }
    : column {
      : boxed_column {
        label = "Parafusos no pilar";
        : edit_box { key = "p_num"; label = "Número de Parafusos:"; edit_width = 8; edit_limit = 8; value = "4"; }
        : edit_box { key = "p_diam"; label = "Diâmetro (mm):"; edit_width = 8; edit_limit = 8; value = "16"; }
        : edit_box { key = "ab"; label = "Ab (mm):"; edit_width = 8; edit_limit = 8; value = "32"; }
        : edit_box { key = "af"; label = "Af (mm):"; edit_width = 8; edit_limit = 8; value = "64"; }
      }
      : boxed_radio_row {
        label = "Cantoneira";
        : radio_button { key = "cant_lam"; label = "Laminada"; value = "1"; }
        : radio_button { key = "cant_dobr"; label = "Dobrada"; }
      }
    }
  }
  : row {
    : boxed_radio_column {
      label = "Abas";
      : radio_button { key = "abas_iguais"; label = "Abas iguais (tabela)"; value = "1"; }
      : popup_list { key = "popup_iguais"; width = 20; value = "5"; }
      : radio_button { key = "abas_user"; label = "Abas do usuário"; is_enabled = false; }
      : edit_box { key = "user_a"; label = "a (mm):"; edit_width = 8; edit_limit = 8; value = "80"; is_enabled = false; }
      : edit_box { key = "user_b"; label = "b (mm):"; edit_width = 8; edit_limit = 8; value = "60"; is_enabled = false; }
      : edit_box { key = "user_t"; label = "t (mm):"; edit_width = 8; edit_limit = 8; value = "4"; is_enabled = false; }
    }
    : image { key = "img2"; width = 24; height = 10; color = 0; }
  }
  : toggle { key = "gerar_listamat"; label = "Gerar lista de material"; }
  : row {
    : button { key = "b_inserir"; label = "Inserir"; is_default = true; }
    : button { key = "b_config"; label = "Configurar..."; }
    cancel_button;
  }
  errtile;
}
