-- Números, datas e lógicos lidos e escritos como o VB no Windows brasileiro,
-- e as conversões CDbl, CLng, CCur, CStr, CDate, Val, Str, IsNumeric...

-- Um erro do VB/Jet pelo número, que a conexão devolve com esse número.
-- VOLATILE: o servidor não o calcula de antemão num ramo não escolhido.
CREATE OR REPLACE FUNCTION jet.erro(numero integer) RETURNS text LANGUAGE plpgsql VOLATILE AS $$ BEGIN RAISE EXCEPTION USING ERRCODE = 'ZJ000', MESSAGE = numero::text; END $$;

-- Como CStr de um número: vírgula decimal, sem milhar, quinze algarismos
-- e expoente como o VB (1E+20).
CREATE OR REPLACE FUNCTION jet.texto_numero(v double precision) RETURNS text LANGUAGE plpgsql IMMUTABLE STRICT AS $$
DECLARE n numeric; x int; s text;
BEGIN
  IF v = trunc(v) AND abs(v) < 1e15 THEN RETURN v::bigint::text; END IF;
  IF v = 'NaN' THEN RETURN 'NAN'; ELSIF v = 'Infinity' THEN RETURN 'INF'; ELSIF v = '-Infinity' THEN RETURN '-INF'; END IF;
  n := v::numeric;  -- quinze algarismos significativos, como %.15g
  x := floor(log(abs(n)));
  IF abs(n) < ('1e' || x)::numeric THEN x := x - 1; ELSIF abs(n) >= ('1e' || x + 1)::numeric THEN x := x + 1; END IF;
  IF x < -4 OR x >= 15 THEN
    s := trim_scale(n * ('1e' || -x)::numeric)::text || 'E' || CASE WHEN x < 0 THEN '-' ELSE '+' END
         || CASE WHEN abs(x) < 10 THEN '0' ELSE '' END || abs(x)::text;
  ELSE
    s := trim_scale(n)::text;
  END IF;
  RETURN replace(s, '.', ',');
END $$;

-- Número do Jet (dias desde 30/12/1899) de um momento; antes do dia zero
-- a hora é fração positiva, como o Jet guarda.
CREATE OR REPLACE FUNCTION jet.data_jet(t timestamp) RETURNS double precision LANGUAGE sql IMMUTABLE STRICT AS $$ SELECT CASE WHEN d < 0 THEN d - f ELSE d + f END FROM (SELECT (t::date - date '1899-12-30')::double precision AS d, floor(extract(epoch FROM t::time) * 1000)::bigint / 86400000.0::double precision AS f) s $$;

-- Momento de um número do Jet, em segundos inteiros; Nulo quando está
-- longe de qualquer data.
CREATE OR REPLACE FUNCTION jet.momento(v double precision) RETURNS timestamp LANGUAGE plpgsql IMMUTABLE STRICT AS $$
DECLARE inteiro double precision; ms bigint; dias bigint;
BEGIN
  IF NOT (abs(v) < 1e8) OR v < -2400000 THEN RETURN NULL; END IF;
  inteiro := trunc(v);
  ms := floor(abs(v - inteiro) * 86400000 + 0.5)::bigint;
  dias := inteiro::bigint;
  IF ms >= 86400000 THEN
    ms := ms - 86400000;
    dias := dias + CASE WHEN v < 0 THEN -1 ELSE 1 END;
  END IF;
  ms := (ms + 500) / 1000 * 1000;
  IF ms >= 86400000 THEN ms := 86399000; END IF;
  RETURN timestamp '1899-12-30' + make_interval(days => dias::int) + ms * interval '1 millisecond';
END $$;

-- Como CStr de uma data: dd/mm/aaaa, hh:mm:ss ou os dois.
CREATE OR REPLACE FUNCTION jet.texto_data(v double precision) RETURNS text LANGUAGE sql IMMUTABLE STRICT AS $$ SELECT CASE WHEN m IS NULL THEN '' WHEN trunc(v) = 0 THEN to_char(m, 'HH24:MI:SS') WHEN m::time = time '00:00' THEN to_char(m, 'DD/MM/YYYY') ELSE to_char(m, 'DD/MM/YYYY HH24:MI:SS') END FROM (SELECT jet.momento(v) AS m) s $$;

-- Número de um texto como CDbl o lê: "." separa milhares, "," decimais.
-- Também &H1F e &O17 (ou &17): Integer até 16 bits, Long até 32.
CREATE OR REPLACE FUNCTION jet.ler_numero(t text) RETURNS double precision LANGUAGE plpgsql IMMUTABLE STRICT AS $$
DECLARE s text := replace(replace(btrim(t, E' \t\n\r\f\v'), '.', ''), ',', '.'); n numeric;
BEGIN
  IF btrim(t, E' \t\n\r\f\v') ~* '^&(h[0-9a-f]+|o?[0-7]+)$' THEN RETURN (jet.ler_hex(btrim(t, E' \t\n\r\f\v'))).valor; END IF;
  IF s !~ '^[+-]?([0-9]+\.?[0-9]*|\.[0-9]+)([eE][+-]?[0-9]{1,5})?$' THEN RETURN NULL; END IF;
  IF s ~ '[eE][+-]?[0-9]{4,}' AND s !~ '[eE]-' THEN RETURN NULL; END IF;
  IF s ~ '[eE]-[0-9]{4,}' THEN RETURN 0; END IF;
  n := s::numeric;
  IF abs(n) > 1.7976931348623157e308 THEN RETURN NULL; END IF;
  IF abs(n) < 4.9e-324 THEN RETURN 0; END IF;
  RETURN s::double precision;
END $$;

-- &H e &O do começo do texto: o valor (Nulo quando passa de 32 bits) e
-- quantos caracteres foram lidos.
CREATE OR REPLACE FUNCTION jet.ler_hex(t text, OUT valor double precision, OUT lidos integer) LANGUAGE plpgsql IMMUTABLE STRICT AS $$
DECLARE m text[] := regexp_match(t, '^&([hH])([0-9a-fA-F]*)|^&([oO]?)([0-7]*)'); digitos text; base int; v numeric := 0;
BEGIN
  lidos := 0;
  IF m IS NULL THEN RETURN; END IF;
  base := CASE WHEN m[1] IS NOT NULL THEN 16 ELSE 8 END;
  digitos := coalesce(m[2], m[4]);
  IF base = 8 AND m[3] = '' AND digitos = '' THEN RETURN; END IF;
  lidos := 1 + length(coalesce(m[1], m[3])) + length(digitos);
  FOR i IN 1..length(digitos) LOOP
    v := v * base + strpos('0123456789abcdef', lower(substr(digitos, i, 1))) - 1;
    IF v > 4294967295 THEN valor := NULL; RETURN; END IF;
  END LOOP;
  valor := CASE WHEN v <= 65535 AND (base = 8 OR length(digitos) <= 4) THEN CASE WHEN v > 32767 THEN v - 65536 ELSE v END
                WHEN v > 2147483647 THEN v - 4294967296 ELSE v END;
END $$;

-- CStr de um Single: sete algarismos significativos (0,1 e não 0,100000001490116).
CREATE OR REPLACE FUNCTION jet.texto_single(v double precision) RETURNS text LANGUAGE sql IMMUTABLE STRICT AS $$ SELECT jet.texto_numero(CASE WHEN v = 0 THEN 0 ELSE round(v::numeric, 6 - floor(log(abs(v::numeric)))::integer)::double precision END) $$;

-- VarType e TypeName pelo tipo do servidor, quando o tradutor não o sabe.
CREATE OR REPLACE FUNCTION jet.vartype_de(tipo text, nulo boolean) RETURNS integer LANGUAGE sql IMMUTABLE AS $$ SELECT CASE WHEN nulo THEN 1 WHEN tipo IN ('smallint', 'jet.short', 'jet.byte') THEN 2 WHEN tipo IN ('integer', 'bigint', 'jet.long') THEN 3 WHEN tipo IN ('real', 'jet.single') THEN 4 WHEN tipo IN ('double precision', 'jet.double', 'jet.datetime') THEN 5 WHEN tipo IN ('numeric', 'jet.currency') THEN 6 WHEN tipo = 'boolean' THEN 11 WHEN tipo = 'bytea' THEN 8209 ELSE 8 END $$;

CREATE OR REPLACE FUNCTION jet.typename_de(k integer) RETURNS text LANGUAGE sql IMMUTABLE AS $$ SELECT CASE k WHEN 1 THEN 'Null' WHEN 2 THEN 'Integer' WHEN 3 THEN 'Long' WHEN 4 THEN 'Single' WHEN 5 THEN 'Double' WHEN 6 THEN 'Currency' WHEN 7 THEN 'Date' WHEN 11 THEN 'Boolean' WHEN 14 THEN 'Decimal' WHEN 17 THEN 'Byte' WHEN 8209 THEN 'Byte()' ELSE 'String' END $$;

-- Ano de dois dígitos como o Windows: 00-29 são 2000, 30-99 são 1900.
CREATE OR REPLACE FUNCTION jet.completar_ano(a integer) RETURNS integer LANGUAGE sql IMMUTABLE STRICT AS $$ SELECT CASE WHEN a BETWEEN 0 AND 29 THEN 2000 + a WHEN a BETWEEN 30 AND 99 THEN 1900 + a ELSE a END $$;

-- Mês por nome, em inglês ou português, inteiro ou abreviado a três letras.
CREATE OR REPLACE FUNCTION jet.mes_por_nome(palavra text) RETURNS integer LANGUAGE plpgsql IMMUTABLE STRICT AS $$
DECLARE
  p text := replace(lower(palavra COLLATE "und-x-icu"), 'ç', 'c');
  nomes constant text[] := ARRAY['january', 'february', 'march', 'april', 'may', 'june', 'july', 'august', 'september',
    'october', 'november', 'december', 'janeiro', 'fevereiro', 'marco', 'abril', 'maio', 'junho', 'julho', 'agosto',
    'setembro', 'outubro', 'novembro', 'dezembro'];
BEGIN
  IF length(p) < 3 THEN RETURN 0; END IF;
  FOR i IN 1..24 LOOP
    IF p = nomes[i] OR (length(p) = 3 AND left(nomes[i], 3) = p) THEN RETURN (i - 1) % 12 + 1; END IF;
  END LOOP;
  RETURN 0;
END $$;

-- Data de um texto como o Windows brasileiro o lê: dia, mês, ano e hora
-- opcional; um primeiro número que não pode ser dia troca com o mês; só
-- a hora dá o dia zero. Nulo quando não é data.
CREATE OR REPLACE FUNCTION jet.ler_data(original text) RETURNS timestamp LANGUAGE plpgsql STABLE STRICT AS $$
DECLARE
  re_hora constant text := '(\d{1,2}):(\d{1,2})(?::(\d{1,2}))?(?:\s*([AaPp])[Mm]?\y)?|(\d{1,2})\s*([AaPp])[Mm]\y';
  texto text := btrim(original, E' \t\n\r\f\v');
  h text[]; hora int := 0; minuto int := 0; segundo int := 0; ampm text;
  m text[]; vals int[] := '{}'; digs int[] := '{}'; n int; mes_nomeado int := 0; k int;
  dia int; mes int; ano int := extract(year FROM current_date)::int; ano_primeiro boolean;
BEGIN
  h := regexp_match(texto, re_hora);
  IF h IS NOT NULL THEN
    IF h[5] IS NOT NULL THEN
      hora := h[5]::int; ampm := upper(h[6]);
    ELSE
      hora := h[1]::int; minuto := h[2]::int; segundo := coalesce(h[3]::int, 0); ampm := upper(h[4]);
    END IF;
    IF ampm IS NOT NULL THEN
      IF hora < 1 OR hora > 12 THEN RETURN NULL; END IF;
      hora := hora % 12 + CASE WHEN ampm = 'P' THEN 12 ELSE 0 END;
    END IF;
    IF hora > 23 OR minuto > 59 OR segundo > 59 THEN RETURN NULL; END IF;
    texto := regexp_replace(texto, re_hora, '');
  END IF;
  FOR m IN SELECT regexp_matches(texto COLLATE "und-x-icu", '(\d+)|([[:alpha:]]+)|([-/., ]+)|(.)', 'g') LOOP
    IF m[1] IS NOT NULL THEN
      IF length(m[1]) > 4 THEN RETURN NULL; END IF;
      vals := vals || m[1]::int;
      digs := digs || length(m[1]);
    ELSIF m[2] IS NOT NULL THEN
      CONTINUE WHEN lower(m[2]) = 'de';
      k := jet.mes_por_nome(m[2]);
      IF k = 0 OR mes_nomeado <> 0 THEN RETURN NULL; END IF;
      mes_nomeado := k;
    ELSIF m[4] IS NOT NULL THEN
      RETURN NULL;
    END IF;
  END LOOP;
  n := coalesce(array_length(vals, 1), 0);
  IF n = 0 AND mes_nomeado = 0 THEN
    IF h IS NULL THEN RETURN NULL; END IF;
    RETURN timestamp '1899-12-30' + make_time(hora, minuto, segundo);
  END IF;
  -- Quatro dígitos ou mais de 31 só pode ser o ano.
  IF mes_nomeado <> 0 THEN
    mes := mes_nomeado;
    IF n > 2 THEN RETURN NULL; END IF;
    IF n = 1 AND (digs[1] > 2 OR vals[1] > 31) THEN
      dia := 1;
      ano := CASE WHEN digs[1] <= 2 THEN jet.completar_ano(vals[1]) ELSE vals[1] END;
    ELSE
      ano_primeiro := n = 2 AND (digs[1] > 2 OR vals[1] > 31);
      dia := CASE WHEN ano_primeiro THEN vals[2] ELSE vals[1] END;
      IF n = 2 THEN
        k := CASE WHEN ano_primeiro THEN 1 ELSE 2 END;
        ano := CASE WHEN digs[k] <= 2 THEN jet.completar_ano(vals[k]) ELSE vals[k] END;
      END IF;
    END IF;
  ELSIF n = 3 AND (digs[1] > 2 OR vals[1] > 31) THEN
    ano := CASE WHEN digs[1] <= 2 THEN jet.completar_ano(vals[1]) ELSE vals[1] END;
    mes := vals[2];
    dia := vals[3];
  ELSIF n IN (2, 3) THEN
    IF n = 3 THEN ano := CASE WHEN digs[3] <= 2 THEN jet.completar_ano(vals[3]) ELSE vals[3] END; END IF;
    IF vals[2] > 12 AND vals[1] <= 12 THEN
      dia := vals[2]; mes := vals[1];
    ELSE
      dia := vals[1]; mes := vals[2];
    END IF;
  ELSE
    RETURN NULL;
  END IF;
  IF ano < 100 OR ano > 9999 OR mes < 1 OR mes > 12 OR dia < 1
     OR dia > extract(day FROM make_date(ano, mes, 1) + interval '1 month' - interval '1 day') THEN
    RETURN NULL;
  END IF;
  RETURN make_timestamp(ano, mes, dia, hora, minuto, segundo);
END $$;

-- Verdadeiro como o VB: "Verdadeiro", "Sim", "True"... ou número não zero.
CREATE OR REPLACE FUNCTION jet.ler_logico(t text) RETURNS boolean LANGUAGE sql IMMUTABLE STRICT AS $$
SELECT CASE WHEN p IN ('verdadeiro', 'sim', 'true', 'yes', 'on', 'ativado') THEN true
            WHEN p IN ('falso', 'não', 'false', 'no', 'off', 'desativado') THEN false
            ELSE jet.ler_numero(t) <> 0 END
FROM (SELECT lower(btrim(t, E' \t\n\r\f\v') COLLATE "und-x-icu") AS p) s $$;

-- Lógico como valor (-1/0), venha de uma coluna YESNO ou de uma condição.
CREATE OR REPLACE FUNCTION jet.logico_valor(b boolean) RETURNS smallint LANGUAGE sql IMMUTABLE AS $$ SELECT CASE WHEN b THEN -1::smallint WHEN NOT b THEN 0::smallint END $$;

CREATE OR REPLACE FUNCTION jet.logico_valor(v smallint) RETURNS smallint LANGUAGE sql IMMUTABLE AS $$ SELECT v $$;

CREATE OR REPLACE FUNCTION jet.logico_valor(v integer) RETURNS integer LANGUAGE sql IMMUTABLE AS $$ SELECT v $$;

CREATE OR REPLACE FUNCTION jet.logico_valor(v bigint) RETURNS bigint LANGUAGE sql IMMUTABLE AS $$ SELECT v $$;

-- Os argumentos como as funções do VB os pedem. Cada conversão tem a forma
-- de texto e as de número, para um valor de tipo que só o servidor sabe.
CREATE OR REPLACE FUNCTION jet.texto(t text) RETURNS text LANGUAGE sql IMMUTABLE AS $$ SELECT t $$;

CREATE OR REPLACE FUNCTION jet.texto(v double precision) RETURNS text LANGUAGE sql IMMUTABLE AS $$ SELECT jet.texto_numero(v) $$;

CREATE OR REPLACE FUNCTION jet.texto(v numeric) RETURNS text LANGUAGE sql IMMUTABLE AS $$ SELECT jet.texto_numero(v::double precision) $$;

-- Número: o que não converte é o erro 3464; aceita_data lê também datas.
CREATE OR REPLACE FUNCTION jet.numero(t text, aceita_data boolean DEFAULT true) RETURNS double precision LANGUAGE sql STABLE AS $$ SELECT CASE WHEN t IS NULL THEN NULL ELSE coalesce(jet.ler_numero(t), CASE WHEN aceita_data THEN jet.data_jet(jet.ler_data(t)) END, jet.erro(3464)::double precision) END $$;

CREATE OR REPLACE FUNCTION jet.numero(v double precision, aceita_data boolean DEFAULT true) RETURNS double precision LANGUAGE sql IMMUTABLE AS $$ SELECT v $$;

CREATE OR REPLACE FUNCTION jet.numero(v numeric, aceita_data boolean DEFAULT true) RETURNS double precision LANGUAGE sql IMMUTABLE AS $$ SELECT v::double precision $$;

-- Data: um texto só vale se for data (dia/mês/ano); 3464 se não.
-- "3,9" é o número 3,9 (um dia e horas), não 3 de setembro.
CREATE OR REPLACE FUNCTION jet.numero_com_virgula(t text) RETURNS double precision LANGUAGE sql IMMUTABLE STRICT AS $$ SELECT CASE WHEN strpos(t, ',') > 0 THEN jet.ler_numero(t) END $$;

CREATE OR REPLACE FUNCTION jet.data(t text) RETURNS double precision LANGUAGE sql STABLE AS $$ SELECT CASE WHEN t IS NULL THEN NULL ELSE coalesce(jet.numero_com_virgula(t), jet.data_jet(jet.ler_data(t)), jet.erro(3464)::double precision) END $$;

CREATE OR REPLACE FUNCTION jet.data(v double precision) RETURNS double precision LANGUAGE sql IMMUTABLE AS $$ SELECT v $$;

CREATE OR REPLACE FUNCTION jet.data(v numeric) RETURNS double precision LANGUAGE sql IMMUTABLE AS $$ SELECT v::double precision $$;

-- Lógico para uma condição: Nulo e o que não converte são falso.
CREATE OR REPLACE FUNCTION jet.verdade(t text) RETURNS boolean LANGUAGE sql STABLE AS $$ SELECT coalesce(jet.ler_logico(t), false) $$;

CREATE OR REPLACE FUNCTION jet.verdade(v double precision) RETURNS boolean LANGUAGE sql IMMUTABLE AS $$ SELECT coalesce(v <> 0, false) $$;

CREATE OR REPLACE FUNCTION jet.verdade(v numeric) RETURNS boolean LANGUAGE sql IMMUTABLE AS $$ SELECT coalesce(v <> 0, false) $$;

-- Inteiro arredondado ao par dentro da faixa: Nulo 94, fora dela 6.
CREATE OR REPLACE FUNCTION jet.inteiro(v double precision, minimo double precision, maximo double precision) RETURNS bigint LANGUAGE sql STABLE AS $$ SELECT CASE WHEN v IS NULL THEN jet.erro(94)::bigint WHEN NOT (round(v) >= minimo AND round(v) <= maximo) THEN jet.erro(6)::bigint ELSE round(v)::bigint END $$;

-- Posição ou tamanho (um Long) que não pode ficar abaixo do mínimo: 5.
CREATE OR REPLACE FUNCTION jet.posicao(v double precision, minimo integer) RETURNS integer LANGUAGE sql STABLE AS $$ SELECT CASE WHEN i < minimo THEN jet.erro(5)::integer ELSE i::integer END FROM (SELECT jet.inteiro(v, -2147483648, 2147483647) AS i) s $$;

-- Valor de CURRENCY: quatro casas, metade para o par; fora da faixa, o erro dado.
CREATE OR REPLACE FUNCTION jet.moeda_de(v double precision, estouro integer) RETURNS numeric LANGUAGE sql STABLE AS $$ SELECT CASE WHEN v IS NULL THEN NULL WHEN NOT (abs(v) < 1e300 AND abs(round(v * 10000)) < 9.2233720368547758e18) THEN jet.erro(estouro)::numeric ELSE (round(v * 10000)::bigint::numeric / 10000)::numeric(19,4) END $$;

CREATE OR REPLACE FUNCTION jet.cdbl(v double precision) RETURNS double precision LANGUAGE sql STABLE AS $$ SELECT coalesce(v, jet.erro(94)::double precision) $$;

-- A precisão de Single: CSng(0,1) não é 0,1 em Double.
CREATE OR REPLACE FUNCTION jet.csng(v double precision) RETURNS double precision LANGUAGE sql STABLE AS $$ SELECT CASE WHEN v IS NULL THEN jet.erro(94)::double precision WHEN abs(v) > 3.4028234663852886e38 THEN jet.erro(6)::double precision WHEN abs(v) < 1e-46 THEN 0 ELSE v::real::double precision END $$;

CREATE OR REPLACE FUNCTION jet.ccur(v double precision) RETURNS numeric LANGUAGE sql STABLE AS $$ SELECT coalesce(jet.moeda_de(v, 6), jet.erro(94)::numeric) $$;

CREATE OR REPLACE FUNCTION jet.clng(v double precision) RETURNS integer LANGUAGE sql STABLE AS $$ SELECT jet.inteiro(v, -2147483648, 2147483647)::integer $$;

CREATE OR REPLACE FUNCTION jet.cint(v double precision) RETURNS integer LANGUAGE sql STABLE AS $$ SELECT jet.inteiro(v, -32768, 32767)::integer $$;

CREATE OR REPLACE FUNCTION jet.cbyte(v double precision) RETURNS integer LANGUAGE sql STABLE AS $$ SELECT jet.inteiro(v, 0, 255)::integer $$;

CREATE OR REPLACE FUNCTION jet.cbool(t text) RETURNS smallint LANGUAGE sql STABLE AS $$ SELECT CASE WHEN t IS NULL THEN jet.erro(94)::smallint WHEN b IS NULL THEN jet.erro(3464)::smallint WHEN b THEN -1::smallint ELSE 0::smallint END FROM (SELECT jet.ler_logico(t) AS b) s $$;

CREATE OR REPLACE FUNCTION jet.cbool(v double precision) RETURNS smallint LANGUAGE sql STABLE AS $$ SELECT CASE WHEN v IS NULL THEN jet.erro(94)::smallint WHEN v <> 0 THEN -1::smallint ELSE 0::smallint END $$;

CREATE OR REPLACE FUNCTION jet.cdate(v double precision) RETURNS double precision LANGUAGE sql STABLE AS $$ SELECT coalesce(v, jet.erro(94)::double precision) $$;

CREATE OR REPLACE FUNCTION jet.cstr(t text) RETURNS text LANGUAGE sql STABLE AS $$ SELECT coalesce(t, jet.erro(94)) $$;

-- Val lê o número do começo do texto, com ponto decimal, pulando espaços.
CREATE OR REPLACE FUNCTION jet.val(t text) RETURNS double precision LANGUAGE plpgsql STABLE AS $$
DECLARE p text[]; r double precision; h record;
BEGIN
  IF t IS NULL THEN PERFORM jet.erro(94); END IF;
  IF left(translate(t, E' \t\n\r', ''), 1) = '&' THEN
    SELECT * INTO h FROM jet.ler_hex(translate(t, E' \t\n\r', ''));
    IF h.lidos > 0 AND h.valor IS NULL THEN PERFORM jet.erro(6); END IF;
    RETURN coalesce(h.valor, 0);
  END IF;
  p := regexp_match(translate(t, E' \t\n\r', ''), '^([+-]?[0-9]*(\.[0-9]*)?)([eEdD]([+-]?[0-9]+))?');
  IF p[1] !~ '[0-9]' THEN RETURN 0; END IF;
  IF p[4] IS NULL THEN RETURN jet.ler_numero(replace(p[1], '.', ',')); END IF;
  r := jet.ler_numero(replace(p[1], '.', ',') || 'e' || p[4]);
  IF r IS NULL THEN PERFORM jet.erro(6); END IF;
  RETURN r;
END $$;

-- Str: ponto decimal e um espaço no lugar do sinal dos não negativos.
CREATE OR REPLACE FUNCTION jet.str(v double precision) RETURNS text LANGUAGE sql IMMUTABLE AS $$ SELECT CASE WHEN v < 0 THEN '' ELSE ' ' END || replace(jet.texto_numero(v), ',', '.') $$;

CREATE OR REPLACE FUNCTION jet.isnumeric(t text) RETURNS smallint LANGUAGE sql IMMUTABLE AS $$ SELECT CASE WHEN jet.ler_numero(t) IS NULL THEN 0::smallint ELSE -1::smallint END $$;

CREATE OR REPLACE FUNCTION jet.isnumeric(v double precision) RETURNS smallint LANGUAGE sql IMMUTABLE AS $$ SELECT CASE WHEN v IS NULL THEN 0::smallint ELSE -1::smallint END $$;

CREATE OR REPLACE FUNCTION jet.isdate(t text) RETURNS smallint LANGUAGE sql STABLE AS $$ SELECT CASE WHEN jet.numero_com_virgula(t) IS NOT NULL OR jet.ler_data(t) IS NULL THEN 0::smallint ELSE -1::smallint END $$;
