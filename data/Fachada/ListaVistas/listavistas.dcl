// The collection dialog: which member kinds go into the bill of materials, and the button
// that opens each kind's settings.
LISTAVISTAS : dialog {
  label = "Lista de materiais das vistas";
  : boxed_column {
    label = "Incluir na lista";
    : row { : toggle { key = "tercas_tg"; label = "Terças"; width = 26; }
            : button { key = "config_tercas"; label = "Configurar..."; fixed_width = true; } }
    : row { : toggle { key = "correntes_rig_tg"; label = "Correntes rígidas"; width = 26; }
            : button { key = "config_correntes_rig"; label = "Configurar..."; fixed_width = true; } }
    : row { : toggle { key = "correntes_flex_tg"; label = "Correntes flexíveis"; width = 26; }
            : button { key = "config_correntes_flex"; label = "Configurar..."; fixed_width = true; } }
    : row { : toggle { key = "tirantes_tg"; label = "Tirantes"; width = 26; }
            : button { key = "config_tirantes"; label = "Configurar..."; fixed_width = true; } }
    : row { : toggle { key = "contraventos_tg"; label = "Contraventos"; width = 26; }
            : button { key = "config_contraventos"; label = "Configurar..."; fixed_width = true; } }
  }
  ok_cancel;
}
