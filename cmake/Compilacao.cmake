# Cabeçalhos que quase toda unidade inclui: o Qt e a biblioteca padrão
# custam mais que o código do projeto. Uma lista por família de alvos; os
# outros alvos da família reaproveitam o mesmo arquivo (REUSE_FROM).
set(ZELTA_PCH_NUCLEO
  <QString> <QStringList> <QByteArray> <QVariant> <QHash> <QDate> <QDateTime> <QDir> <QFile> <QFileInfo>
  <QRegularExpression> <QCoreApplication>
  <algorithm> <cmath> <functional> <memory> <optional> <string> <vector>)
set(ZELTA_PCH_JANELAS ${ZELTA_PCH_NUCLEO}
  <QApplication> <QDialog> <QPushButton> <QLabel> <QLineEdit> <QTableView> <QHeaderView> <QKeyEvent>
  <QComboBox> <QCheckBox> <QPainter>)
set(ZELTA_PCH_TESTES <gtest/gtest.h> <QProcess> <QTemporaryDir>)

# As bibliotecas do núcleo abaixo de zelta_nucleo (util, camadas do motor):
# o mesmo cabeçalho pré-compilado, o de zelta_util, e unidades agrupadas.
function(zelta_biblioteca_do_nucleo alvo)
  if(alvo STREQUAL "zelta_util")
    target_precompile_headers(zelta_util PRIVATE ${ZELTA_PCH_NUCLEO})
  else()
    target_precompile_headers(${alvo} REUSE_FROM zelta_util)
  endif()
  set_target_properties(${alvo} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)
endfunction()

# Liga o moc só nos alvos que têm QObject.
function(zelta_moc)
  set_target_properties(${ARGN} PROPERTIES AUTOMOC ON)
endfunction()

# O lld liga os executáveis de teste bem mais depressa que o ld do binutils.
include(CheckLinkerFlag)
check_linker_flag(CXX -fuse-ld=lld ZELTA_LLD)
if(ZELTA_LLD)
  add_link_options(-fuse-ld=lld)
endif()

# Testes: otimização leve e só as tabelas de linhas na depuração (os
# retrocessos continuam com arquivo e linha). Compilam em dois terços do
# tempo; o programa segue em RelWithDebInfo.
function(zelta_alvo_de_teste)
  foreach(alvo ${ARGN})
    target_compile_options(${alvo} PRIVATE $<$<CONFIG:RelWithDebInfo>:-O1 -g1>)
  endforeach()
endfunction()
