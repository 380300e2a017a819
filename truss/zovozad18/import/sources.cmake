# The importers of analysis models: each reader's parse layer (a file's bytes to a model, no
# host calls) and its drawing layer, and the import command.
list(APPEND REZUVID_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/src/KvArquivoTarvo.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/KvPerfilTarvo.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/Kv3Leitor.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/PriLeitor.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/KvImportaPri.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/KvImportaKv3.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/KvListasImportacao.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/KvParametrosImportacao.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/KvSeriesImportacao.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/KvAssociaSeries.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/KvBarrasImportadas.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/KvSDNFile.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/KvImportaSDNF.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/KvCypeLeitor.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/KvImportaCype.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/KvAutoMetalLeitor.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/KvImportaAutoMetal.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/KvStrapLeitor.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/KvImportaStrap.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/StrapIn3DDialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/SapLeitor.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/KvSapUnidades.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/KvSapBox.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/KvImportaSap.cpp)
