#pragma once
// Leitura e gravação de um arquivo INI da suíte como as rotinas de perfil
// particular do Windows (GetPrivateProfileString/WritePrivateProfileString):
//  - seções e chaves comparadas sem diferença de maiúsculas; vale a primeira
//    seção e a primeira chave com o nome; brancos em volta de nomes e valores
//    não contam; um valor entre aspas (simples ou duplas) iguais sai sem elas;
//    linhas que começam por ";" são comentários;
//  - o arquivo é Windows-1252; a gravação troca só a linha da chave (ou
//    acrescenta a chave no fim da seção, ou a seção no fim do arquivo) e deixa
//    todos os outros bytes como estavam, com as quebras de linha do arquivo.
// Os arquivos ficam na pasta Zelta das configurações do usuário (pastaZelta,
// no lugar do C:\Temp\ do Windows), criada na gravação quando falta.
#include <QString>

namespace config {

// O valor da chave, com no máximo maximo − 1 caracteres (o buffer de maximo
// caracteres guarda o zero do fim). Sem arquivo, seção ou chave: o padrão,
// sem os brancos do fim. Devolve o número de caracteres copiados.
int GetString(const QString &Appname, const QString &KeyName, const QString &Default, QString &ReturnedString,
              int MaxSize, const QString &FileName);

// Grava a chave numa linha só (CR e LF do valor são retirados). Falso quando
// o arquivo não pôde ser gravado; ninguém relata a falha.
bool WriteString(const QString &Appname, const QString &KeyName, const QString &NewString, const QString &FileName);

// GetString com o texto devolvido.
QString Busca_Valor_do_INI(const QString &Chave, const QString &Legenda, const QString &Default, int Tamanho,
                           const QString &ArquivoINI);

}  // namespace config
