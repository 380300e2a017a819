// The test dialog of the host's test module: one of each tile a person uses.
hostdialog : dialog {
  label = "Host dialog";
  : boxed_column {
    label = "Member";
    : edit_box { key = "name"; label = "Name:"; edit_width = 16; }
    : toggle { key = "holes"; label = "Holes"; }
    : radio_row { key = "side";
      : radio_button { key = "left"; label = "Left"; value = "1"; }
      : radio_button { key = "right"; label = "Right"; }
    }
  }
  : row {
    : list_box { key = "profile"; label = "Profile"; height = 5; width = 16; }
    : popup_list { key = "steel"; label = "Steel"; edit_width = 8; }
  }
  : row {
    : image_button { key = "preview"; width = 12; height = 4; }
    : column {
      : button { key = "more"; label = "More..."; }
      : button { key = "pick"; label = "Point <"; }
      : button { key = "locked"; label = "Locked"; is_enabled = false; }
    }
  }
  ok_cancel_err;
}
more : dialog {
  label = "More";
  : edit_box { key = "note"; label = "Note:"; edit_width = 20; }
  ok_cancel;
}
