#pragma once
// Funções, LIKE e ordem de textos do Jet registradas numa conexão do SQLite.
class QString;

namespace jet {
// O padrão de LIKE do Jet: * ? # [lista] [!lista], sem distinguir maiúsculas.
bool casaPadraoJet(const QString &texto, const QString &padrao);
// Ordem da collation JET (negativo, zero, positivo).
int compararJet(const QString &a, const QString &b);
// Prefixo das mensagens de erro das funções: número do Jet entre marcas.
QString mensagemErroFuncao(int numero, const QString &texto);
}
