// The grip of the bolts of one diameter and their material, asked for the bolt rows of a truss
// bill of materials.
grip_parafusos : dialog {
  label = "Grip dos parafusos";
  : text { key = "edt_txt"; width = 36; }
  : edit_box { key = "edt_grip"; label = "Grip (mm):"; edit_width = 8; }
  : boxed_radio_row {
    label = "Material";
    : radio_button { key = "rb_a307"; label = "A307"; value = "1"; }
    : radio_button { key = "rb_a325"; label = "A325"; }
  }
  ok_only;
}
