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
  ${CMAKE_CURRENT_LIST_DIR}/src/SapLeitor.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/KvSapUnidades.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/KvSapBox.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/KvImportaSap.cpp)
