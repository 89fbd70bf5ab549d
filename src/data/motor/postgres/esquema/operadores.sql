-- Os operadores do Jet que o SQL do servidor não tem com a mesma semântica:
-- &, /, \, ^, Mod, o + entre textos e números, a moeda e a gravação numa
-- coluna (arredondada e conferida como o Jet).

-- a & b: Nulo só quando os dois são Nulo.
CREATE OR REPLACE FUNCTION jet.cat(a text, b text) RETURNS text LANGUAGE sql IMMUTABLE AS $$ SELECT CASE WHEN a IS NULL AND b IS NULL THEN NULL ELSE coalesce(a, '') || coalesce(b, '') END $$;

-- a / b sempre real; x/0 é divisão por zero, 0/0 estoura, como no VB.
CREATE OR REPLACE FUNCTION jet.div(a double precision, b double precision) RETURNS double precision LANGUAGE sql STABLE AS $$ SELECT CASE WHEN a IS NULL OR b IS NULL THEN NULL WHEN b = 0 THEN jet.erro(CASE WHEN a = 0 THEN 6 ELSE 11 END)::double precision WHEN abs(b) < 1 AND abs(a) > abs(b) * 1.7976931348623157e308 THEN jet.erro(6)::double precision ELSE a / b END $$;

-- \ e Mod arredondam os operandos ao inteiro (metade para o par).
CREATE OR REPLACE FUNCTION jet.operandos_inteiros(a double precision, b double precision) RETURNS bigint[] LANGUAGE sql STABLE AS $$ SELECT CASE WHEN a IS NULL OR b IS NULL THEN NULL WHEN abs(round(a)) > 9.2e18 OR abs(round(b)) > 9.2e18 THEN jet.erro(6)::bigint[] WHEN round(b) = 0 THEN jet.erro(11)::bigint[] ELSE ARRAY[round(a)::bigint, round(b)::bigint] END $$;

CREATE OR REPLACE FUNCTION jet.idiv(a double precision, b double precision) RETURNS bigint LANGUAGE sql STABLE AS $$ SELECT o[1] / o[2] FROM (SELECT jet.operandos_inteiros(a, b) AS o) s $$;

CREATE OR REPLACE FUNCTION jet.mod(a double precision, b double precision) RETURNS bigint LANGUAGE sql STABLE AS $$ SELECT o[1] % o[2] FROM (SELECT jet.operandos_inteiros(a, b) AS o) s $$;

-- a ^ b: base negativa com expoente fracionário ou zero a negativo é 5;
-- além do Double, 6 (o servidor recusaria o resultado).
CREATE OR REPLACE FUNCTION jet.pot(a double precision, b double precision) RETURNS double precision LANGUAGE sql STABLE AS $$ SELECT CASE WHEN a IS NULL OR b IS NULL THEN NULL WHEN (a < 0 AND b <> trunc(b)) OR (a = 0 AND b < 0) THEN jet.erro(5)::double precision WHEN a = 0 OR b = 0 THEN power(a, b) WHEN b * ln(abs(a)) > 709.782712893384 THEN jet.erro(6)::double precision WHEN b * ln(abs(a)) < -745.1 THEN 0 ELSE power(a, b) END $$;

-- a + b quando um dos lados é texto: dois textos concatenam, senão soma.
CREATE OR REPLACE FUNCTION jet.soma(a text, b text) RETURNS text LANGUAGE sql IMMUTABLE AS $$ SELECT a || b $$;

CREATE OR REPLACE FUNCTION jet.soma(a double precision, b double precision) RETURNS double precision LANGUAGE sql STABLE AS $$ SELECT CASE WHEN a IS NULL OR b IS NULL THEN NULL WHEN sign(a) = sign(b) AND abs(a) > 1.7976931348623157e308 - abs(b) THEN jet.erro(6)::double precision ELSE a + b END $$;

-- Moeda: quatro casas, metade para o par, como o CURRENCY; fora da faixa, 6.
CREATE OR REPLACE FUNCTION jet.moeda(v numeric) RETURNS numeric LANGUAGE sql STABLE AS $$
SELECT CASE WHEN r IS NULL THEN NULL
            WHEN r > 9223372036854775807 OR r < -9223372036854775808 THEN jet.erro(6)::numeric
            ELSE (r / 10000)::numeric(19,4) END
FROM (SELECT CASE WHEN abs(e - trunc(e)) = 0.5 THEN 2 * round(e / 2) ELSE round(e) END AS r
      FROM (SELECT v * 10000 AS e) s) t $$;

CREATE OR REPLACE FUNCTION jet.moeda(v double precision) RETURNS numeric LANGUAGE sql STABLE AS $$ SELECT jet.moeda_de(v, 6) $$;

-- Gravação numa coluna: o que o Jet grava por SQL; estouro 3349, o que
-- não converte já deu 3464 na leitura do argumento.
CREATE OR REPLACE FUNCTION jet.conv_logico(t text) RETURNS smallint LANGUAGE sql STABLE AS $$ SELECT CASE WHEN t IS NULL THEN NULL WHEN b IS NULL THEN jet.erro(3464)::smallint WHEN b THEN -1::smallint ELSE 0::smallint END FROM (SELECT jet.ler_logico(t) AS b) s $$;

CREATE OR REPLACE FUNCTION jet.conv_logico(v double precision) RETURNS smallint LANGUAGE sql IMMUTABLE AS $$ SELECT CASE WHEN v IS NULL THEN NULL WHEN v <> 0 THEN -1::smallint ELSE 0::smallint END $$;

CREATE OR REPLACE FUNCTION jet.conv_inteiro(v double precision, minimo double precision, maximo double precision) RETURNS integer LANGUAGE sql STABLE AS $$ SELECT CASE WHEN v IS NULL THEN NULL WHEN NOT (round(v) >= minimo AND round(v) <= maximo) THEN jet.erro(3349)::integer ELSE round(v)::integer END $$;

CREATE OR REPLACE FUNCTION jet.conv_moeda(v double precision) RETURNS numeric LANGUAGE sql STABLE AS $$ SELECT jet.moeda_de(v, 3349) $$;

CREATE OR REPLACE FUNCTION jet.conv_single(v double precision) RETURNS double precision LANGUAGE sql STABLE AS $$ SELECT CASE WHEN abs(v) > 3.4028234663852886e38 THEN jet.erro(3349)::double precision WHEN abs(v) < 1e-46 THEN v * 0 ELSE v::real::double precision END $$;

-- 01/01/100 a 31/12/9999, as datas que o Jet guarda.
CREATE OR REPLACE FUNCTION jet.conv_data(v double precision) RETURNS double precision LANGUAGE sql STABLE AS $$ SELECT CASE WHEN v < -657434 OR v >= 2958466 THEN jet.erro(3349)::double precision ELSE v END $$;
