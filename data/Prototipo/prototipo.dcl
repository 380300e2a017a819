// The suite's layer mapping: each logical layer's own name, linetype, colour and states.
KVLayers : dialog {
  label = "KV_MorIX - Layers do usuário";
  : row {
    : list_box { key = "plist"; label = "Layers"; width = 24; height = 14; }
    : column {
      : edit_box { key = "stname"; label = "Layer padrão:"; edit_width = 32; is_enabled = false; }
      : edit_box { key = "usrname"; label = "Layer do usuário:"; edit_width = 32; }
      : popup_list { key = "pltlist"; label = "Tipo de linha:"; edit_width = 24; }
      : row {
        : text { label = "Cor:"; }
        : image_button { key = "pcolor"; width = 6; height = 2; color = 7; }
      }
      : toggle { key = "isoff"; label = "Desligado"; }
      : toggle { key = "isfav"; label = "Congelado"; }
      : toggle { key = "isfnv"; label = "Congelado em novas viewports"; }
      : toggle { key = "islock"; label = "Bloqueado"; }
    }
  }
  : row {
    : button { key = "stsave"; label = "Salvar"; }
    : button { key = "stsaveas"; label = "Salvar como..."; }
    : button { key = "stopen"; label = "Abrir..."; }
    : button { key = "rest"; label = "Restaurar padrão"; }
  }
  ok_cancel;
}
