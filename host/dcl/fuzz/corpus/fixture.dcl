@include "parts.dcl"
/* Every tile kind
   the host knows. */
fixture : dialog {
  label = "Fixture \"one\"";
  : boxed_column {
    label = "Values";
    : kv_edit { key = "name"; label = "Name:"; value = "123456789012"; }
    : toggle { key = "flag"; label = "Flag"; value = "1"; }
    : boxed_radio_row { key = "side"; label = "Side";
      : radio_button { key = "left"; label = "Left"; value = "1"; }
      : radio_button { key = "right"; label = "Right"; }
    }
  }
  : row {
    : list_box { key = "lst"; label = "Profiles"; height = 6; width = 20; }
    : popup_list { key = "pop"; label = "Steel"; edit_width = 10; }
  }
  : column {
    : image { key = "img"; width = 12; height = 4; color = 0; }
    : image_button { key = "ib"; width = 10; height = 3; }
    : text { key = "note"; label = "Tab\there"; }
    : kv_button { key = "nest"; label = "Nested..."; }
    : button { key = "pick"; label = "Pick <"; }
    : slider { key = "sl"; min_value = 0; max_value = 10; }
    spacer_1;
  }
  ok_cancel;
  errtile;
}
inner : dialog { label = "Inner"; ok_only; }
