-- Format do VB no Windows brasileiro, no servidor: formatos nomeados e
-- personalizados de número, data e texto, como o motor local os escreve.
-- Um formato é lido em pedaços: 'L' seguido de um literal (entre aspas ou
-- depois de \) ou 'M' seguido das marcas de fora deles.

-- Acrescenta um caractere ao último pedaço, ou abre um pedaço novo.
CREATE OR REPLACE FUNCTION jet.formato_somar(r text[], tipo text, c text) RETURNS text[]
LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE n int := coalesce(array_length(r, 1), 0);
BEGIN
  IF n = 0 OR left(r[n], 1) <> tipo THEN RETURN r || (tipo || c); END IF;
  r[n] := r[n] || c;
  RETURN r;
END $$;

CREATE OR REPLACE FUNCTION jet.formato_pecas(f text) RETURNS text[] LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE r text[] := '{}'; i int := 1; n int := length(f); c text;
BEGIN
  WHILE i <= n LOOP
    c := substr(f, i, 1);
    IF c = '"' THEN
      i := i + 1;
      WHILE i <= n AND substr(f, i, 1) <> '"' LOOP
        r := jet.formato_somar(r, 'L', substr(f, i, 1));
        i := i + 1;
      END LOOP;
    ELSIF c = '\' THEN
      i := i + 1;
      IF i <= n THEN r := jet.formato_somar(r, 'L', substr(f, i, 1)); END IF;
    ELSIF c = '[' THEN
      -- Cores ([Red], [Color 3]) valem na tela do Access, não no texto.
      WHILE i <= n AND substr(f, i, 1) <> ']' LOOP i := i + 1; END LOOP;
    ELSIF c = '*' THEN
      -- "*x" preenche a largura da célula com x: no texto não há largura.
      i := i + 1;
    ELSE
      r := jet.formato_somar(r, 'M', c);
    END IF;
    i := i + 1;
  END LOOP;
  RETURN r;
END $$;

-- Os caracteres fora dos literais, em ordem.
CREATE OR REPLACE FUNCTION jet.formato_marcas(pecas text[]) RETURNS text LANGUAGE sql IMMUTABLE AS $$ SELECT coalesce(string_agg(substr(p, 2), '' ORDER BY k), '') FROM unnest(pecas) WITH ORDINALITY AS u(p, k) WHERE left(p, 1) = 'M' $$;

-- Seções separadas por ; fora de aspas.
CREATE OR REPLACE FUNCTION jet.formato_secoes(f text) RETURNS text[] LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE r text[] := ARRAY['']; k int := 1; aspas boolean := false; i int := 1; n int := length(f); c text;
BEGIN
  WHILE i <= n LOOP
    c := substr(f, i, 1);
    IF c = '"' THEN aspas := NOT aspas; END IF;
    IF NOT aspas AND c = '\' AND i < n THEN
      r[k] := r[k] || c || substr(f, i + 1, 1);
      i := i + 2;
      CONTINUE;
    END IF;
    IF NOT aspas AND c = ';' THEN
      k := k + 1;
      r[k] := '';
    ELSE
      r[k] := r[k] || c;
    END IF;
    i := i + 1;
  END LOOP;
  RETURN r;
END $$;

-- Algum dos caracteres (sem distinguir maiúsculas) aparece fora dos literais?
CREATE OR REPLACE FUNCTION jet.formato_contem(f text, caracteres text) RETURNS boolean LANGUAGE sql IMMUTABLE AS $$ SELECT EXISTS (SELECT 1 FROM regexp_split_to_table(caracteres, '') c WHERE strpos(lower(jet.formato_marcas(jet.formato_pecas(f))), c) > 0) $$;

-- Textos: @ mostra o caractere ou espaço, & o caractere ou nada; <
-- minúsculas, > maiúsculas; ! preenche da esquerda.
CREATE OR REPLACE FUNCTION jet.formatar_texto(texto text, f text) RETURNS text LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE partes text[] := jet.formato_pecas((jet.formato_secoes(f))[1]); t text := texto; marcadores int := 0;
  esquerda boolean := false; tamanho int; k int := 0; j int; saida text := ''; c text; p text;
BEGIN
  FOREACH c IN ARRAY regexp_split_to_array(jet.formato_marcas(partes), '') LOOP
    IF c = '<' THEN t := lower(t COLLATE "und-x-icu");
    ELSIF c = '>' THEN t := upper(t COLLATE "und-x-icu");
    ELSIF c = '!' THEN esquerda := true;
    ELSIF c IN ('@', '&') THEN marcadores := marcadores + 1;
    END IF;
  END LOOP;
  tamanho := length(t);
  FOREACH p IN ARRAY partes LOOP
    IF left(p, 1) = 'L' THEN saida := saida || substr(p, 2); CONTINUE; END IF;
    FOREACH c IN ARRAY regexp_split_to_array(substr(p, 2), '') LOOP
      CONTINUE WHEN c IN ('<', '>', '!');
      IF c NOT IN ('@', '&') THEN saida := saida || c; CONTINUE; END IF;
      -- Da direita, o que sobra do texto vai antes do primeiro marcador.
      IF NOT esquerda AND k = 0 THEN saida := saida || left(t, greatest(0, tamanho - marcadores)); END IF;
      j := CASE WHEN esquerda THEN k ELSE k - marcadores + tamanho END;
      IF j >= 0 AND j < tamanho THEN saida := saida || substr(t, j + 1, 1);
      ELSIF c = '@' THEN saida := saida || ' ';
      END IF;
      k := k + 1;
    END LOOP;
  END LOOP;
  IF esquerda OR marcadores = 0 THEN saida := saida || substr(t, marcadores + 1); END IF;
  RETURN saida;
END $$;

-- Datas: d, w, m, q, y, h, n, s, ttttt, c e AM/PM; m logo depois de uma hora é minuto.
CREATE OR REPLACE FUNCTION jet.formatar_data(numero double precision, f text, primeiro integer, semana integer)
RETURNS text LANGUAGE plpgsql STABLE AS $$
DECLARE m timestamp := jet.momento(numero); d date := m::date; minusculo text := lower(f);
  doze boolean := strpos(minusculo, 'am/pm') > 0 OR strpos(minusculo, 'a/p') > 0 OR strpos(minusculo, 'ampm') > 0;
  saida text := ''; depois_de_hora boolean := false; hora boolean; p text; s text; i int; n int; c text; resto text;
  tamanho int; escrito text; tarde boolean := extract(hour FROM m) >= 12; h int;
  dia int := extract(day FROM m); mes int := extract(month FROM m); ano int := extract(year FROM m);
  dia_semana int := extract(dow FROM m)::int + 1; minuto int := extract(minute FROM m);
  segundo int := floor(extract(second FROM m));
BEGIN
  FOREACH p IN ARRAY jet.formato_pecas(f) LOOP
    IF left(p, 1) = 'L' THEN saida := saida || substr(p, 2); CONTINUE; END IF;
    s := substr(p, 2);
    i := 1;
    WHILE i <= length(s) LOOP
      c := lower(substr(s, i, 1));
      n := 1;
      WHILE i + n <= length(s) AND lower(substr(s, i + n, 1)) = c LOOP n := n + 1; END LOOP;
      resto := lower(substr(s, i));
      IF left(resto, 5) = 'am/pm' OR left(resto, 3) = 'a/p' THEN
        tamanho := CASE WHEN left(resto, 5) = 'am/pm' THEN 5 ELSE 3 END;
        escrito := substr(s, i, tamanho);
        saida := saida || CASE WHEN tamanho = 5 THEN CASE WHEN tarde THEN substr(escrito, 4, 2) ELSE left(escrito, 2) END
                               ELSE CASE WHEN tarde THEN substr(escrito, 3, 1) ELSE left(escrito, 1) END END;
        i := i + tamanho;
        CONTINUE;
      END IF;
      IF left(resto, 4) = 'ampm' THEN
        saida := saida || CASE WHEN tarde THEN 'PM' ELSE 'AM' END;
        i := i + 4;
        CONTINUE;
      END IF;
      hora := false;
      IF c = 'd' THEN
        n := least(n, 6);
        saida := saida || CASE n WHEN 1 THEN dia::text WHEN 2 THEN lpad(dia::text, 2, '0')
          WHEN 3 THEN jet.nome_dia_semana(dia_semana, true) WHEN 4 THEN jet.nome_dia_semana(dia_semana, false)
          WHEN 5 THEN to_char(m, 'DD/MM/YYYY')
          ELSE jet.nome_dia_semana(dia_semana, false) || ', ' || dia || ' de ' || jet.nome_mes(mes, false) || ' de ' || ano
          END;
      ELSIF c = 'w' THEN
        n := least(n, 2);
        saida := saida || CASE WHEN n = 1 THEN jet.dia_da_semana(d, primeiro) ELSE jet.semana_do_ano(d, primeiro, semana) END;
      ELSIF c = 'm' THEN
        n := least(n, 4);
        saida := saida || CASE WHEN depois_de_hora AND n = 1 THEN minuto::text
          WHEN depois_de_hora AND n = 2 THEN lpad(minuto::text, 2, '0')
          WHEN n = 1 THEN mes::text WHEN n = 2 THEN lpad(mes::text, 2, '0') ELSE jet.nome_mes(mes, n = 3) END;
      ELSIF c = 'q' THEN
        n := 1;
        saida := saida || ((mes - 1) / 3 + 1);
      ELSIF c = 'y' THEN
        IF n >= 4 THEN n := 4; saida := saida || lpad(ano::text, greatest(length(ano::text), 4), '0');
        ELSIF n >= 2 THEN n := 2; saida := saida || lpad((ano % 100)::text, greatest(length((ano % 100)::text), 2), '0');
        ELSE saida := saida || extract(doy FROM m);
        END IF;
      ELSIF c = 'h' THEN
        n := least(n, 2);
        h := extract(hour FROM m);
        IF doze THEN h := CASE WHEN h % 12 = 0 THEN 12 ELSE h % 12 END; END IF;
        saida := saida || CASE WHEN n = 1 THEN h::text ELSE lpad(h::text, 2, '0') END;
        hora := true;
      ELSIF c = 'n' THEN
        n := least(n, 2);
        saida := saida || CASE WHEN n = 1 THEN minuto::text ELSE lpad(minuto::text, 2, '0') END;
      ELSIF c = 's' THEN
        n := least(n, 2);
        saida := saida || CASE WHEN n = 1 THEN segundo::text ELSE lpad(segundo::text, 2, '0') END;
      ELSIF c = 't' THEN
        IF n >= 5 THEN n := 5; saida := saida || to_char(m, 'HH24:MI:SS'); ELSE saida := saida || substr(s, i, n); END IF;
      ELSIF c = 'c' THEN
        n := 1;
        saida := saida || jet.texto_data(numero);
      ELSE
        saida := saida || substr(s, i, n);
        i := i + n;
        CONTINUE;
      END IF;
      depois_de_hora := hora;
      i := i + n;
    END LOOP;
  END LOOP;
  RETURN saida;
END $$;

-- Preenche os marcadores (0 #) da parte inteira com os algarismos, da
-- direita para a esquerda; os que sobram vão antes do primeiro marcador.
CREATE OR REPLACE FUNCTION jet.formato_inteira(partes text[], algarismos text, agrupar boolean) RETURNS text
LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE marcadores text := replace(jet.formato_marcas(partes), ',', ''); total int := length(marcadores);
  primeiro_zero int := strpos(marcadores, '0') - 1; digitos text := algarismos; tamanho int; proximo int := 0;
  atual int := 0; ate int; a_direita int; saida text := ''; p text; c text;
BEGIN
  IF primeiro_zero >= 0 AND length(digitos) < total - primeiro_zero THEN
    digitos := lpad(digitos, total - primeiro_zero, '0');
  END IF;
  tamanho := length(digitos);
  FOREACH p IN ARRAY partes LOOP
    IF left(p, 1) = 'L' THEN saida := saida || substr(p, 2); CONTINUE; END IF;
    FOREACH c IN ARRAY regexp_split_to_array(substr(p, 2), '') LOOP
      CONTINUE WHEN c NOT IN ('0', '#');
      ate := atual - total + tamanho + 1;
      WHILE proximo < ate LOOP
        saida := saida || substr(digitos, proximo + 1, 1);
        a_direita := tamanho - 1 - proximo;
        IF agrupar AND a_direita > 0 AND a_direita % 3 = 0 THEN saida := saida || '.'; END IF;
        proximo := proximo + 1;
      END LOOP;
      atual := atual + 1;
    END LOOP;
  END LOOP;
  RETURN saida;
END $$;

-- Fração: 0 sempre mostra o algarismo, # some quando é zero no fim.
CREATE OR REPLACE FUNCTION jet.formato_fracao(partes text[], fracao text) RETURNS text
LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE marcas text := jet.formato_marcas(partes); mostrar int := length(fracao); k int := 0; saida text := '';
  p text; c text;
BEGIN
  WHILE mostrar > 0 AND substr(marcas, mostrar, 1) = '#' AND substr(fracao, mostrar, 1) = '0' LOOP
    mostrar := mostrar - 1;
  END LOOP;
  FOREACH p IN ARRAY partes LOOP
    IF left(p, 1) = 'L' THEN saida := saida || substr(p, 2); CONTINUE; END IF;
    FOREACH c IN ARRAY regexp_split_to_array(substr(p, 2), '') LOOP
      CONTINUE WHEN c NOT IN ('0', '#');
      IF k < mostrar THEN saida := saida || substr(fracao, k + 1, 1); END IF;
      k := k + 1;
    END LOOP;
  END LOOP;
  RETURN saida;
END $$;

-- Uma seção de formato numérico: 0 # . , % E+ E-, com vírgula decimal e
-- ponto de milhar; quinze algarismos significativos, metade para longe do zero.
CREATE OR REPLACE FUNCTION jet.formato_secao(valor double precision, f text) RETURNS text
LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE antes text[] := '{}'; depois text[] := '{}'; expoente_partes text[] := '{}'; alvo int := 1;
  tem_ponto boolean := false; agrupar boolean; divisoes int := 0; porcentos int := 0; cientifico boolean := false;
  com_mais boolean := false; letra text := 'E'; p text; tipo text; t text; c text; i int; marcas text; fim int; x double precision := valor;
  casas int; alg text; ponto int; expoente int := 0; inteiros int; manter int; a text; b text; fracao text := '';
  saida text; num text;
BEGIN
  FOREACH p IN ARRAY jet.formato_pecas(f) LOOP
    t := substr(p, 2);
    IF left(p, 1) = 'L' THEN
      FOREACH c IN ARRAY regexp_split_to_array(t, '') LOOP
        IF alvo = 1 THEN antes := jet.formato_somar(antes, 'L', c);
        ELSIF alvo = 2 THEN depois := jet.formato_somar(depois, 'L', c);
        ELSE expoente_partes := jet.formato_somar(expoente_partes, 'L', c); END IF;
      END LOOP;
      CONTINUE;
    END IF;
    i := 1;
    WHILE i <= length(t) LOOP
      c := substr(t, i, 1);
      IF c = '.' AND alvo = 1 THEN
        tem_ponto := true;
        alvo := 2;
      ELSIF c IN ('E', 'e') AND i < length(t) AND substr(t, i + 1, 1) IN ('+', '-') AND NOT cientifico THEN
        cientifico := true;
        letra := c;
        com_mais := substr(t, i + 1, 1) = '+';
        i := i + 1;
        alvo := 3;
      ELSIF c = '!' THEN
        NULL;
      ELSIF c <> ',' OR alvo = 1 THEN
        -- % é literal (e multiplica por cem); a vírgula só conta na parte inteira.
        IF c = '%' THEN porcentos := porcentos + 1; END IF;
        tipo := CASE WHEN c IN ('0', '#', ',') THEN 'M' ELSE 'L' END;
        IF alvo = 1 THEN antes := jet.formato_somar(antes, tipo, c);
        ELSIF alvo = 2 THEN depois := jet.formato_somar(depois, tipo, c);
        ELSE expoente_partes := jet.formato_somar(expoente_partes, tipo, c); END IF;
      END IF;
      i := i + 1;
    END LOOP;
  END LOOP;
  -- Vírgulas entre marcadores agrupam milhares; as do fim dividem por mil.
  marcas := jet.formato_marcas(antes);
  fim := length(marcas);
  WHILE fim > 0 AND substr(marcas, fim, 1) = ',' LOOP
    fim := fim - 1;
    divisoes := divisoes + 1;
  END LOOP;
  agrupar := strpos(left(marcas, fim), ',') > 0;
  x := x * 100.0::double precision ^ porcentos / 1000.0::double precision ^ divisoes;
  casas := length(regexp_replace(jet.formato_marcas(depois), '[^0#]', '', 'g'));
  -- O número em algarismos (sem zeros nas pontas) e a posição da vírgula.
  IF x = 0 THEN
    alg := '';
    ponto := 0;
  ELSE
    num := trim_scale(x::numeric)::text;
    a := split_part(num, '.', 1) || split_part(num, '.', 2);
    alg := ltrim(a, '0');
    ponto := length(split_part(num, '.', 1)) - (length(a) - length(alg));
    alg := rtrim(alg, '0');
  END IF;
  IF cientifico AND alg <> '' THEN
    inteiros := greatest(1, length(regexp_replace(jet.formato_marcas(antes), '[^0#]', '', 'g')));
    expoente := ponto - inteiros;
    ponto := inteiros;
  END IF;
  manter := ponto + casas;
  IF manter < length(alg) THEN
    IF manter < 0 THEN
      alg := '';
      ponto := 0;
    ELSE
      a := left(alg, manter);
      IF substr(alg, manter + 1, 1) >= '5' THEN
        IF a = '' THEN
          a := '1';
          ponto := ponto + 1;
        ELSE
          b := (a::numeric + 1)::text;
          IF length(b) > length(a) THEN ponto := ponto + 1; END IF;
          a := b;
        END IF;
      END IF;
      alg := rtrim(a, '0');
      IF alg = '' THEN ponto := 0; END IF;
    END IF;
  END IF;
  IF cientifico AND ponto > inteiros THEN
    expoente := expoente + 1;
    ponto := inteiros;
  END IF;
  saida := jet.formato_inteira(antes, CASE WHEN ponto <= 0 THEN '' ELSE rpad(left(alg, ponto), ponto, '0') END, agrupar);
  -- Como no VB, a vírgula decimal fica mesmo sem fração (Format(5, "#.##") é "5,").
  IF tem_ponto THEN
    FOR k IN 0..casas - 1 LOOP
      fracao := fracao || CASE WHEN ponto + k >= 0 AND ponto + k < length(alg) THEN substr(alg, ponto + k + 1, 1) ELSE '0' END;
    END LOOP;
    saida := saida || ',' || jet.formato_fracao(depois, fracao);
  END IF;
  IF cientifico THEN
    saida := saida || letra || CASE WHEN expoente < 0 THEN '-' WHEN com_mais THEN '+' ELSE '' END
             || jet.formato_inteira(expoente_partes, abs(expoente)::text, false);
  END IF;
  RETURN saida;
END $$;

-- O valor escrito na seção só teria zeros? Sem marcadores, só o que arredonda a 0.
CREATE OR REPLACE FUNCTION jet.formato_zero(v double precision, secao text) RETURNS boolean LANGUAGE sql IMMUTABLE AS $$
SELECT v = 0 OR CASE WHEN jet.formato_contem(secao, '0#') THEN jet.formato_secao(abs(v), secao) = jet.formato_secao(0, secao)
                     ELSE abs(v) < 0.5 END $$;

-- Seções: positivo; negativo; zero; Nulo. Nulo sem a quarta seção é Nulo.
CREATE OR REPLACE FUNCTION jet.formatar_numero(nulo boolean, v double precision, f text) RETURNS text
LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE lista text[] := jet.formato_secoes(f); n int := array_length(lista, 1); secao text := lista[1];
  sinal boolean := v < 0; r text;
BEGIN
  IF nulo THEN
    IF n < 4 THEN RETURN NULL; END IF;
    RETURN jet.formato_secao(0, lista[4]);
  END IF;
  IF v < 0 AND n > 1 AND lista[2] <> '' THEN
    secao := lista[2];
    sinal := false;
  END IF;
  -- O que arredonda para zero é zero: a seção do zero, e nunca "-0".
  IF v <> 0 AND jet.formato_zero(v, secao) THEN
    secao := lista[1];
    sinal := false;
  END IF;
  IF NOT sinal AND n > 2 AND lista[3] <> '' AND jet.formato_zero(v, secao) THEN
    secao := lista[3];
  END IF;
  r := jet.formato_secao(abs(v), secao);
  RETURN CASE WHEN sinal THEN '-' || r ELSE r END;
END $$;

-- Format com o valor lido de todas as formas que o formato pode pedir.
CREATE OR REPLACE FUNCTION jet.formatar(nulo boolean, numero double precision, data double precision, texto text,
  formato text, p double precision, s double precision) RETURNS text LANGUAGE plpgsql STABLE AS $$
DECLARE primeiro int := jet.opcao(p, 1, 0, 7); semana int := jet.opcao(s, 1, 0, 3); nome text; f text := formato;
BEGIN
  IF f IS NULL OR f = '' THEN RETURN CASE WHEN nulo THEN NULL ELSE texto END; END IF;
  nome := lower(btrim(f, E' \t\n\r\f\v'));
  -- Formato de texto: o Nulo e o texto vazio usam a segunda seção, ou ficam vazios.
  IF jet.formato_contem(f, '@&<>') OR (jet.formato_contem(f, '!') AND NOT jet.formato_contem(f, '0#dwmqyhnstc')) THEN
    IF NOT nulo AND texto <> '' THEN RETURN jet.formatar_texto(texto, f); END IF;
    RETURN CASE WHEN array_length(jet.formato_secoes(f), 1) > 1 THEN jet.formatar_texto('', (jet.formato_secoes(f))[2]) ELSE '' END;
  END IF;
  IF nulo AND NOT jet.formato_contem(f, ';') THEN RETURN NULL; END IF;
  IF nome = 'general number' THEN RETURN coalesce(jet.texto_numero(numero), texto); END IF;
  IF nome = 'general date' THEN RETURN coalesce(jet.texto_data(data), texto); END IF;
  IF nome IN ('yes/no', 'true/false', 'on/off') THEN
    IF numero IS NULL THEN RETURN texto; END IF;
    RETURN CASE nome WHEN 'yes/no' THEN CASE WHEN numero <> 0 THEN 'Sim' ELSE 'Não' END
                     WHEN 'true/false' THEN CASE WHEN numero <> 0 THEN 'Verdadeiro' ELSE 'Falso' END
                     ELSE CASE WHEN numero <> 0 THEN 'Ativado' ELSE 'Desativado' END END;
  END IF;
  f := CASE nome WHEN 'currency' THEN '"R$ "#,##0.00;-"R$ "#,##0.00' WHEN 'fixed' THEN '0.00'
    WHEN 'standard' THEN '#,##0.00' WHEN 'percent' THEN '0.00%' WHEN 'scientific' THEN '0.00E+00'
    WHEN 'long date' THEN 'dddddd' WHEN 'medium date' THEN 'dd-mmm-yy' WHEN 'short date' THEN 'dd/mm/yyyy'
    WHEN 'long time' THEN 'hh:nn:ss' WHEN 'medium time' THEN 'hh:nn AM/PM' WHEN 'short time' THEN 'hh:nn' ELSE f END;
  -- Marcadores de número decidem antes das letras de data ("0 dias" é número).
  IF NOT jet.formato_contem(f, '0#') AND jet.formato_contem(f, 'dwmqyhnstc') THEN
    IF nulo THEN RETURN NULL; END IF;
    IF data IS NOT NULL AND jet.momento(data) IS NOT NULL THEN RETURN jet.formatar_data(data, f, primeiro, semana); END IF;
    RETURN texto;
  END IF;
  IF NOT nulo AND numero IS NULL THEN RETURN texto; END IF;
  RETURN jet.formatar_numero(nulo, numero, f);
END $$;

-- Format(valor[, formato[, primeiro dia[, primeira semana]]]): um texto
-- que não é data mas é número vale como data do Jet, como no VB.
CREATE OR REPLACE FUNCTION jet.format(t text, f text DEFAULT NULL, p double precision DEFAULT NULL, s double precision DEFAULT NULL) RETURNS text LANGUAGE sql STABLE AS $$ SELECT jet.formatar(t IS NULL, n, coalesce(jet.data_jet(jet.ler_data(t)), n), t, f, p, s) FROM (SELECT jet.ler_numero(t) AS n) x $$;

CREATE OR REPLACE FUNCTION jet.format(v double precision, f text DEFAULT NULL, p double precision DEFAULT NULL, s double precision DEFAULT NULL) RETURNS text LANGUAGE sql STABLE AS $$ SELECT jet.formatar(v IS NULL, v, v, jet.texto_numero(v), f, p, s) $$;

CREATE OR REPLACE FUNCTION jet.format(v bigint, f text DEFAULT NULL, p double precision DEFAULT NULL, s double precision DEFAULT NULL) RETURNS text LANGUAGE sql STABLE AS $$ SELECT jet.formatar(v IS NULL, v, v, v::text, f, p, s) $$;

-- FormatNumber, FormatPercent e FormatCurrency: os padrões do Windows
-- brasileiro (duas casas, zero à esquerda, ponto de milhar, sinal de menos)
-- montados como um formato; -2 (ou ausente) é o padrão.
CREATE OR REPLACE FUNCTION jet.formatar_com_opcoes(v double precision, casas double precision, zero double precision,
  parenteses double precision, agrupar double precision, antes text, depois text) RETURNS text LANGUAGE plpgsql STABLE AS $$
DECLARE k int := jet.opcao(casas, -1, -1, 255); z boolean; p boolean; g boolean; nucleo text;
BEGIN
  IF v IS NULL THEN PERFORM jet.erro(94); END IF;
  z := coalesce(jet.opcao(zero, -2, -32768, 32767), -2) NOT IN (0);
  p := jet.opcao(parenteses, -2, -32768, 32767) NOT IN (0, -2);
  g := jet.opcao(agrupar, -2, -32768, 32767) <> 0;
  nucleo := CASE WHEN g THEN CASE WHEN z THEN '#,##0' ELSE '#,###' END ELSE CASE WHEN z THEN '0' ELSE '#' END END;
  IF k = -1 THEN k := 2; END IF;
  IF k > 0 THEN nucleo := nucleo || '.' || repeat('0', k); END IF;
  nucleo := antes || nucleo || depois;
  RETURN jet.formatar_numero(false, v, CASE WHEN p THEN nucleo || ';(' || nucleo || ')' ELSE nucleo || ';-' || nucleo END);
END $$;

CREATE OR REPLACE FUNCTION jet.formatnumber(v double precision, c double precision DEFAULT NULL, z double precision DEFAULT NULL, p double precision DEFAULT NULL, g double precision DEFAULT NULL) RETURNS text LANGUAGE sql STABLE AS $$ SELECT jet.formatar_com_opcoes(v, c, z, p, g, '', '') $$;

CREATE OR REPLACE FUNCTION jet.formatpercent(v double precision, c double precision DEFAULT NULL, z double precision DEFAULT NULL, p double precision DEFAULT NULL, g double precision DEFAULT NULL) RETURNS text LANGUAGE sql STABLE AS $$ SELECT jet.formatar_com_opcoes(v, c, z, p, g, '', '%') $$;

CREATE OR REPLACE FUNCTION jet.formatcurrency(v double precision, c double precision DEFAULT NULL, z double precision DEFAULT NULL, p double precision DEFAULT NULL, g double precision DEFAULT NULL) RETURNS text LANGUAGE sql STABLE AS $$ SELECT jet.formatar_com_opcoes(v, c, z, p, g, '"R$ "', '') $$;

-- FormatDateTime(data[, 0 geral, 1 longa, 2 curta, 3 hora longa, 4 hora curta])
CREATE OR REPLACE FUNCTION jet.formatdatetime(d double precision, f double precision DEFAULT NULL) RETURNS text LANGUAGE sql STABLE AS $$
SELECT CASE WHEN d IS NULL THEN jet.erro(94)
            WHEN k = 0 THEN jet.texto_data(d)
            ELSE jet.formatar(false, d, d, jet.texto_numero(d), (ARRAY['Long Date', 'dd/mm/yyyy', 'hh:nn:ss', 'hh:nn'])[k], NULL, NULL) END
FROM (SELECT jet.opcao(f, 0, 0, 4) AS k) s $$;
