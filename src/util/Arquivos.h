#pragma once
// Arquivos e pastas para impressão, exportação e atualizações. Nada aqui
// relata erro: uma falha é ignorada e quem chama confere o resultado.
//   - as pastas temporárias do usuário são a pasta de cache dele
//     ($XDG_CACHE_HOME, sem ela ~/.cache), no lugar de USERPROFILE\Temp\;
//   - "atributos normais" são a escrita liberada para o dono;
//   - abrir um arquivo com o programa associado é o abridor do ambiente de
//     trabalho (xdg-open pelo QDesktopServices).
#include <QString>

namespace util {

bool fExisteDiretorio(const QString &caminho);
// Cria a pasta (um nível) quando ela não existe.
void pCriarDiretorio(const QString &caminho);
// Apaga o arquivo, tentando por até 5 s; esperarAntes: antes espera até 5 s
// que ele suma sozinho. Os eventos da janela seguem rodando.
void pExcluirArquivo(const QString &caminho, bool esperarAntes);
void pCopiarArquivo(const QString &origem, const QString &destino, bool apagarOrigem);
void pRenomearArquivo(const QString &antigo, const QString &novo);
void pLimparAtributos(const QString &caminho);

// Resultado como o do "Open" do Windows: acima de 32 deu certo; 2 quando o
// arquivo não existe; 31 quando nenhum programa o abriu.
int fAbrirArquivo(const QString &arquivo);

// O arquivo com a extensão dada (sem o ponto) quando o nome não termina nela:
// o diálogo de salvar devolve o nome como foi digitado, e o filtro dele só
// lista os arquivos dessa extensão.
QString comExtensao(const QString &arquivo, const QString &extensao);

// Pasta de cache do usuário e a das bibliotecas temporárias (Zelta/Dlls/
// dentro dela), criadas quando faltam, com o separador no fim.
QString fPastaTemp();
QString fPastaDllsTemp();

// Espera o tempo dado (pode ter fração) deixando os eventos rodarem.
void pAguardar(double segundos);

}  // namespace util
