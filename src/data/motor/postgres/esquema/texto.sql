-- Funções de texto do VB: UCase, Mid, InStr, Replace, StrComp, Asc, Chr...
-- Maiúsculas pela ICU, para não depender do locale com que a base foi criada.

CREATE OR REPLACE FUNCTION jet.ucase(t text) RETURNS text LANGUAGE sql IMMUTABLE AS $$ SELECT upper(t COLLATE "und-x-icu") $$;

CREATE OR REPLACE FUNCTION jet.lcase(t text) RETURNS text LANGUAGE sql IMMUTABLE AS $$ SELECT lower(t COLLATE "und-x-icu") $$;

CREATE OR REPLACE FUNCTION jet.len(t text) RETURNS integer LANGUAGE sql IMMUTABLE AS $$ SELECT length(t) $$;

CREATE OR REPLACE FUNCTION jet.trim(t text) RETURNS text LANGUAGE sql IMMUTABLE AS $$ SELECT btrim(t, ' ') $$;

CREATE OR REPLACE FUNCTION jet.ltrim(t text) RETURNS text LANGUAGE sql IMMUTABLE AS $$ SELECT ltrim(t, ' ') $$;

CREATE OR REPLACE FUNCTION jet.rtrim(t text) RETURNS text LANGUAGE sql IMMUTABLE AS $$ SELECT rtrim(t, ' ') $$;

-- Texto Nulo dá Nulo antes de conferir posição e tamanho.
CREATE OR REPLACE FUNCTION jet.left(t text, n double precision) RETURNS text LANGUAGE sql STABLE AS $$ SELECT CASE WHEN t IS NULL THEN NULL ELSE left(t, jet.posicao(n, 0)) END $$;

CREATE OR REPLACE FUNCTION jet.right(t text, n double precision) RETURNS text LANGUAGE sql STABLE AS $$ SELECT CASE WHEN t IS NULL THEN NULL ELSE right(t, jet.posicao(n, 0)) END $$;

CREATE OR REPLACE FUNCTION jet.mid(t text, i double precision) RETURNS text LANGUAGE sql STABLE AS $$ SELECT CASE WHEN t IS NULL THEN NULL ELSE substr(t, jet.posicao(i, 1)) END $$;

CREATE OR REPLACE FUNCTION jet.mid(t text, i double precision, n double precision) RETURNS text LANGUAGE sql STABLE AS $$ SELECT CASE WHEN t IS NULL THEN NULL ELSE substr(t, jet.posicao(i, 1), jet.posicao(n, 0)) END $$;

-- Comparação das funções: 0 é binária; o resto (e o padrão) sem caixa.
CREATE OR REPLACE FUNCTION jet.binaria(c double precision) RETURNS boolean LANGUAGE sql IMMUTABLE AS $$ SELECT coalesce(trunc(c) = 0, false) $$;

-- Posição de p em s a partir de inicio (1 em diante); 0 se não há.
CREATE OR REPLACE FUNCTION jet.achar(s text, p text, inicio integer, binaria boolean) RETURNS integer
LANGUAGE sql IMMUTABLE AS $$
SELECT CASE WHEN inicio > length(s) THEN 0
            WHEN k = 0 THEN 0 ELSE k + inicio - 1 END
FROM (SELECT CASE WHEN binaria THEN strpos(substr(s, inicio), p)
                  ELSE strpos(lower(substr(s, inicio)), lower(p)) END AS k) x $$;

CREATE OR REPLACE FUNCTION jet.instr(s text, p text) RETURNS integer LANGUAGE sql IMMUTABLE AS $$ SELECT jet.achar(s, p, 1, false) $$;

-- InStr(início, texto, procura[, comparação]): o início é conferido antes.
CREATE OR REPLACE FUNCTION jet.instr(i double precision, s text, p text, c double precision DEFAULT NULL) RETURNS integer LANGUAGE sql STABLE AS $$ SELECT CASE WHEN s IS NULL OR p IS NULL THEN NULL ELSE jet.achar(s, p, k, jet.binaria(c)) END FROM (SELECT jet.posicao(i, 1) AS k) x $$;

-- InStrRev(texto, procura[, início[, comparação]]): -1 começa do fim.
CREATE OR REPLACE FUNCTION jet.instrrev(s text, p text, i double precision DEFAULT -1,
  c double precision DEFAULT NULL) RETURNS integer LANGUAGE plpgsql STABLE AS $$
DECLARE inicio integer; de integer; b boolean := jet.binaria(c);
BEGIN
  IF s IS NULL OR p IS NULL THEN RETURN NULL; END IF;
  inicio := jet.posicao(i, -1);
  IF inicio = 0 THEN PERFORM jet.erro(5); END IF;
  IF inicio = -1 THEN inicio := length(s); END IF;
  IF inicio > length(s) THEN RETURN 0; END IF;
  IF p = '' THEN RETURN inicio; END IF;
  de := inicio - length(p);
  FOR k IN REVERSE de..0 LOOP
    IF (b AND substr(s, k + 1, length(p)) = p COLLATE "C")
       OR (NOT b AND lower(substr(s, k + 1, length(p))) = lower(p) COLLATE "C") THEN
      RETURN k + 1;
    END IF;
  END LOOP;
  RETURN 0;
END $$;

-- Replace(texto, procura, troca[, início[, quantas[, comparação]]]): o
-- resultado começa em início, como no VB.
CREATE OR REPLACE FUNCTION jet.replace(s text, f text, r text, i double precision DEFAULT 1,
  q double precision DEFAULT -1, c double precision DEFAULT NULL) RETURNS text LANGUAGE plpgsql STABLE AS $$
DECLARE inicio integer; quantas integer; b boolean := jet.binaria(c); saida text := ''; k integer; feitas integer := 0;
BEGIN
  IF s IS NULL OR f IS NULL OR r IS NULL THEN PERFORM jet.erro(94); END IF;
  inicio := jet.posicao(i, 1);
  quantas := jet.posicao(q, -1);
  s := substr(s, inicio);
  IF f = '' OR quantas = 0 THEN RETURN s; END IF;
  IF b AND quantas < 0 THEN RETURN replace(s, f, r); END IF;
  LOOP
    EXIT WHEN quantas >= 0 AND feitas >= quantas;
    k := CASE WHEN b THEN strpos(s, f) ELSE strpos(lower(s), lower(f)) END;
    EXIT WHEN k = 0;
    saida := saida || left(s, k - 1) || r;
    s := substr(s, k + length(f));
    feitas := feitas + 1;
  END LOOP;
  RETURN saida || s;
END $$;

-- Maiúsculas sem acentos: a ordem dos textos do Jet.
CREATE OR REPLACE FUNCTION jet.sem_acentos(t text) RETURNS text LANGUAGE sql IMMUTABLE AS $$ SELECT upper(regexp_replace(normalize(t, NFKD), '[\u0300-\u036f]', '', 'g') COLLATE "und-x-icu") $$;

-- StrComp: -1, 0 ou 1; na comparação de texto, na ordem dos textos do Jet.
CREATE OR REPLACE FUNCTION jet.strcomp(a text, b text, c double precision DEFAULT NULL) RETURNS integer
LANGUAGE sql IMMUTABLE AS $$
SELECT CASE WHEN a IS NULL OR b IS NULL THEN NULL
            WHEN jet.binaria(c) THEN CASE WHEN a < b COLLATE "C" THEN -1 WHEN a > b COLLATE "C" THEN 1 ELSE 0 END
            WHEN jet.sem_acentos(a) < jet.sem_acentos(b) COLLATE "C" THEN -1
            WHEN jet.sem_acentos(a) > jet.sem_acentos(b) COLLATE "C" THEN 1
            WHEN jet.ucase(a) < jet.ucase(b) COLLATE "C" THEN -1
            WHEN jet.ucase(a) > jet.ucase(b) COLLATE "C" THEN 1 ELSE 0 END $$;

-- Código de página do Windows brasileiro (1252): 0x80 a 0x9F; Nulo nos
-- cinco códigos sem caractere.
CREATE OR REPLACE FUNCTION jet.de_cp1252(codigo integer) RETURNS text LANGUAGE sql IMMUTABLE STRICT AS $$
SELECT CASE WHEN codigo = 0 THEN '' WHEN codigo < 128 OR codigo > 159 THEN chr(codigo)
            WHEN u = 0 THEN NULL ELSE chr(u) END
FROM (SELECT (ARRAY[8364, 0, 8218, 402, 8222, 8230, 8224, 8225, 710, 8240, 352, 8249, 338, 0, 381, 0,
                    0, 8216, 8217, 8220, 8221, 8226, 8211, 8212, 732, 8482, 353, 8250, 339, 0, 382, 376])
             [greatest(least(codigo, 159), 128) - 127] AS u) s $$;

CREATE OR REPLACE FUNCTION jet.para_cp1252(c text) RETURNS integer LANGUAGE sql IMMUTABLE STRICT AS $$
SELECT CASE WHEN u < 128 OR u BETWEEN 160 AND 255 THEN u
            ELSE coalesce(array_position(ARRAY[8364, -1, 8218, 402, 8222, 8230, 8224, 8225, 710, 8240, 352, 8249,
                  338, -1, 381, -1, -1, 8216, 8217, 8220, 8221, 8226, 8211, 8212, 732, 8482, 353, 8250, 339, -1, 382,
                  376], u) + 127, 63) END
FROM (SELECT ascii(c) AS u) s $$;

CREATE OR REPLACE FUNCTION jet.asc(t text) RETURNS integer LANGUAGE sql STABLE AS $$ SELECT CASE WHEN t IS NULL THEN jet.erro(94)::integer WHEN t = '' THEN jet.erro(5)::integer ELSE jet.para_cp1252(left(t, 1)) END $$;

-- Os cinco códigos sem caractere no 1252 ficam com o mesmo código em Unicode.
CREATE OR REPLACE FUNCTION jet.chr(v double precision) RETURNS text LANGUAGE sql STABLE AS $$ SELECT CASE WHEN k < 0 OR k > 255 THEN jet.erro(5) ELSE coalesce(jet.de_cp1252(k::integer), chr(k::integer)) END FROM (SELECT jet.inteiro(v, -32768, 65535) AS k) s $$;

CREATE OR REPLACE FUNCTION jet.space(n double precision) RETURNS text LANGUAGE sql STABLE AS $$ SELECT repeat(' ', jet.posicao(n, 0)) $$;

CREATE OR REPLACE FUNCTION jet.string(n double precision, c text) RETURNS text LANGUAGE sql STABLE AS $$ SELECT CASE WHEN n IS NULL OR c IS NULL THEN NULL ELSE repeat(CASE WHEN c = '' THEN jet.erro(5) ELSE left(c, 1) END, jet.posicao(n, 0)) END $$;

CREATE OR REPLACE FUNCTION jet.string(n double precision, c double precision) RETURNS text LANGUAGE sql STABLE AS $$ SELECT CASE WHEN n IS NULL OR c IS NULL THEN NULL ELSE repeat(coalesce(jet.de_cp1252((jet.inteiro(c, 0, 65535) % 256)::integer), '?'), jet.posicao(n, 0)) END $$;

-- Hex e Oct: o complemento de dois do Integer (16 bits) quando o valor é um
-- inteiro dessa faixa, senão o do Long (32 bits).
CREATE OR REPLACE FUNCTION jet.em_base(v double precision, curto boolean, base integer) RETURNS text LANGUAGE plpgsql STABLE AS $$
DECLARE n bigint; r text := ''; d integer;
BEGIN
  IF v IS NULL THEN RETURN NULL; END IF;
  n := jet.inteiro(v, -2147483648, 2147483647);
  IF n < 0 THEN n := n + CASE WHEN curto AND n >= -32768 THEN 65536 ELSE 4294967296 END; END IF;
  LOOP
    d := (n % base)::integer;
    r := substr('0123456789ABCDEF', d + 1, 1) || r;
    n := n / base;
    EXIT WHEN n = 0;
  END LOOP;
  RETURN r;
END $$;

-- AscW: o Integer com sinal da unidade UTF-16.
CREATE OR REPLACE FUNCTION jet.ascw(t text) RETURNS integer LANGUAGE sql STABLE AS $$ SELECT CASE WHEN t IS NULL THEN jet.erro(94)::integer WHEN t = '' THEN jet.erro(5)::integer WHEN c > 65535 THEN (55296 + ((c - 65536) >> 10)) - 65536 WHEN c > 32767 THEN c - 65536 ELSE c END FROM (SELECT ascii(t) AS c) s $$;

CREATE OR REPLACE FUNCTION jet.chrw(v double precision) RETURNS text LANGUAGE sql STABLE AS $$ SELECT CASE WHEN k < -32768 OR k > 65535 THEN jet.erro(5) ELSE chr(((k + 65536) % 65536)::integer) END FROM (SELECT jet.inteiro(v, -2147483648, 2147483647) AS k) s $$;

CREATE OR REPLACE FUNCTION jet.strreverse(t text) RETURNS text LANGUAGE sql STABLE AS $$ SELECT coalesce(reverse(t), jet.erro(94)) $$;

-- StrConv: 1 maiúsculas, 2 minúsculas, 3 a primeira letra de cada palavra.
CREATE OR REPLACE FUNCTION jet.strconv(t text, c double precision, lcid double precision DEFAULT NULL) RETURNS text LANGUAGE plpgsql STABLE AS $$
DECLARE k bigint; r text; i int;
BEGIN
  IF t IS NULL THEN RETURN NULL; END IF;
  k := jet.inteiro(c, -2147483648, 2147483647);
  IF lcid IS NOT NULL THEN PERFORM jet.inteiro(lcid, -2147483648, 2147483647); END IF;
  IF k = 1 THEN RETURN upper(t COLLATE "und-x-icu"); END IF;
  IF k = 2 THEN RETURN lower(t COLLATE "und-x-icu"); END IF;
  IF k <> 3 THEN PERFORM jet.erro(5); END IF;
  r := lower(t COLLATE "und-x-icu");
  FOR i IN 1..length(r) LOOP
    IF i = 1 OR substr(r, i - 1, 1) IN (' ', E'\t', E'\n', E'\r') THEN
      r := overlay(r PLACING upper(substr(r, i, 1) COLLATE "und-x-icu") FROM i FOR 1);
    END IF;
  END LOOP;
  RETURN r;
END $$;
