-- O schema jet do servidor: a collation e os tipos do Jet, as tabelas de
-- vínculos e consultas gravadas e o LIKE do Jet. As funções do VB vêm nos
-- outros arquivos desta pasta, uma família por arquivo. Funções que podem dar
-- um erro do Jet são STABLE, nunca IMMUTABLE: o servidor calcula de antemão as
-- imutáveis de argumentos constantes, e o erro de um ramo que não seria
-- escolhido sairia mesmo assim.
CREATE SCHEMA IF NOT EXISTS jet;

-- Igualdade sem caixa mas com acentos; ordem pelas letras sem acentos
-- primeiro (Água ao lado de AGUARDENTE), como a dos textos do Jet.
DO $$ BEGIN IF NOT EXISTS (SELECT 1 FROM pg_collation WHERE collname = 'jet' AND collnamespace = 'jet'::regnamespace) THEN CREATE COLLATION jet.jet (provider = icu, locale = 'und-u-ks-level2', deterministic = false); END IF; END $$;

-- Tipos do Jet: o catálogo do servidor guarda o tipo declarado, e o
-- programa lê de volta o tipo DAO de cada coluna. Datas são números de
-- dias desde 30/12/1899, comparados como o Jet compara.
DO $$ DECLARE d text[]; BEGIN FOREACH d SLICE 1 IN ARRAY ARRAY[['byte','smallint'],['short','smallint'],['long','integer'],['single','real'],['double','double precision'],['currency','numeric(19,4)'],['datetime','double precision'],['yesno','smallint'],['memo','text COLLATE jet.jet']] LOOP IF NOT EXISTS (SELECT 1 FROM pg_type WHERE typname = d[1] AND typnamespace = 'jet'::regnamespace) THEN EXECUTE format('CREATE DOMAIN jet.%I AS %s', d[1], d[2]); END IF; END LOOP; END $$;

-- Vínculos e consultas gravadas do arquivo de onde os dados vieram.
CREATE TABLE IF NOT EXISTS jet.msys_vinculos (nome varchar(255) COLLATE jet.jet PRIMARY KEY, conexao text, origem text);

CREATE TABLE IF NOT EXISTS jet.msys_consultas (nome varchar(255) COLLATE jet.jet PRIMARY KEY, sql text, conexao text, tempolimite integer DEFAULT 60, retornaregistros smallint DEFAULT -1);

-- O padrão do LIKE do Jet (* ? # [lista] [!lista]) como expressão regular.
CREATE OR REPLACE FUNCTION jet.padrao_regex(p text) RETURNS text LANGUAGE plpgsql IMMUTABLE STRICT AS $$
DECLARE r text COLLATE "C" := '^'; i int := 1; c text COLLATE "C"; fim int; lista text COLLATE "C"; k int;
BEGIN
  WHILE i <= length(p) LOOP
    c := substr(p, i, 1);
    IF c = '*' THEN r := r || '.*';
    ELSIF c = '?' THEN r := r || '.';
    ELSIF c = '#' THEN r := r || '[0-9]';
    ELSIF c = '[' THEN
      fim := strpos(substr(p, i + 1), ']');
      IF fim = 0 THEN
        r := r || '\[';
      ELSE
        lista := substr(p, i + 1, fim - 1);
        i := i + fim;
        IF lista = '' THEN
          r := r || '(?!x)x';
        ELSIF lista = '!' THEN
          r := r || '.';
        ELSE
          r := r || '[';
          k := 1;
          IF left(lista, 1) = '!' THEN r := r || '^'; k := 2; END IF;
          WHILE k <= length(lista) LOOP
            c := substr(lista, k, 1);
            IF c IN (']', '\', '^') THEN r := r || '\' || c; ELSE r := r || c; END IF;
            k := k + 1;
          END LOOP;
          r := r || ']';
        END IF;
      END IF;
    ELSIF c ~ '^[[:alnum:][:space:]]$' THEN r := r || c;
    ELSE r := r || '\' || c;
    END IF;
    i := i + 1;
  END LOOP;
  RETURN r || '$';
END $$;

-- x LIKE p do Jet: sem caixa; Nulo quando um dos dois é Nulo.
CREATE OR REPLACE FUNCTION jet.like(texto text, padrao text) RETURNS boolean LANGUAGE sql IMMUTABLE STRICT AS $$ SELECT upper(texto) COLLATE "C" ~ jet.padrao_regex(upper(padrao) COLLATE "C") $$;
