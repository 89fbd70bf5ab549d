#pragma once
// A biblioteca de controles compartilhada da suíte (Tessela.so): se pode ser
// usada e a nova verificação depois que as atualizações a trocaram.
namespace updates {

class ClassAtualizacoes;

// Uma vez por execução (de novo com repetir): a biblioteca carrega? Preenche
// TesselaTestada e TesselaDisponivel no registro.
void fTestarTessela(ClassAtualizacoes &registro, bool repetir);

// Depois de trocar a biblioteca: volta a controlá-la e reavalia o que é obrigatório.
void TesselaInicializar(ClassAtualizacoes &registro);

}  // namespace updates
