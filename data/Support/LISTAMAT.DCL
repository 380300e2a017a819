// The position mark of the plain material table: the mark and the row it adds to the table.
kv_marca : dialog {
  label = "Marca de posição";
  : row {
    : edit_box { key = "marca"; label = "Marca:"; edit_width = 6; edit_limit = 5; }
    : text { key = "posicao"; width = 8; }
  }
  : toggle { key = "gerar_listamat"; label = "Gerar lista de materiais"; value = "1"; }
  : boxed_column {
    label = "Linha da lista";
    : edit_box { key = "quantidade"; label = "Quantidade:"; edit_width = 4; edit_limit = 3; }
    : edit_box { key = "perfil"; label = "Perfil:"; edit_width = 6; edit_limit = 5; }
    : edit_box { key = "dimensoes"; label = "Dimensões:"; edit_width = 26; edit_limit = 25; }
    : edit_box { key = "comprimento"; label = "Comprimento:"; edit_width = 6; edit_limit = 5; }
    : edit_box { key = "peso_unitario"; label = "Peso unitário:"; edit_width = 8; edit_limit = 7; }
    : edit_box { key = "peso_total"; label = "Peso total:"; edit_width = 6; edit_limit = 5; }
    : edit_box { key = "observacoes"; label = "Observações:"; edit_width = 30; edit_limit = 29; }
  }
  : toggle { key = "startnewtable"; label = "Iniciar nova tabela"; }
  ok_cancel;
}
