-- Funções numéricas do VB: Int, Fix, Abs e Round guardam o tipo do argumento
-- (inteiro, real ou moeda); Sgn e as matemáticas com os erros do VB.

CREATE OR REPLACE FUNCTION jet.int(v double precision) RETURNS double precision LANGUAGE sql IMMUTABLE AS $$ SELECT floor(v) $$;

CREATE OR REPLACE FUNCTION jet.int(v numeric) RETURNS numeric LANGUAGE sql IMMUTABLE AS $$ SELECT floor(v) $$;

CREATE OR REPLACE FUNCTION jet.fix(v double precision) RETURNS double precision LANGUAGE sql IMMUTABLE AS $$ SELECT trunc(v) $$;

CREATE OR REPLACE FUNCTION jet.fix(v numeric) RETURNS numeric LANGUAGE sql IMMUTABLE AS $$ SELECT trunc(v) $$;

-- Round(número[, casas]): metade para o par, como o VB; casas de 0 a 22.
CREATE OR REPLACE FUNCTION jet.casas(c double precision) RETURNS integer LANGUAGE sql STABLE AS $$ SELECT CASE WHEN i < 0 OR i > 22 THEN jet.erro(5)::integer ELSE i::integer END FROM (SELECT jet.inteiro(c, -32768, 32767) AS i) s $$;

CREATE OR REPLACE FUNCTION jet.round(v double precision, c double precision DEFAULT 0) RETURNS double precision
LANGUAGE sql STABLE AS $$
SELECT CASE WHEN v IS NULL THEN NULL
            WHEN k = 0 THEN round(v)
            WHEN abs(v) > 1.7976931348623157e308 / power(10::double precision, k) THEN v
            ELSE round(v * power(10::double precision, k)) / power(10::double precision, k) END
FROM (SELECT CASE WHEN v IS NULL THEN 0 ELSE jet.casas(c) END AS k) s $$;

CREATE OR REPLACE FUNCTION jet.round(v numeric, c double precision DEFAULT 0) RETURNS numeric LANGUAGE sql STABLE AS $$ SELECT jet.round(v::double precision, c)::numeric(19,4) $$;

-- Um inteiro continua o mesmo, mas as casas ainda são conferidas.
CREATE OR REPLACE FUNCTION jet.round(v bigint, c double precision DEFAULT 0) RETURNS bigint LANGUAGE sql STABLE AS $$ SELECT CASE WHEN v IS NULL THEN NULL WHEN jet.casas(c) >= 0 THEN v END $$;

CREATE OR REPLACE FUNCTION jet.sgn(v double precision) RETURNS integer LANGUAGE sql IMMUTABLE AS $$ SELECT sign(v)::integer $$;

-- As matemáticas: Nulo passa; fora do domínio é o erro 5, além do Double 6.
CREATE OR REPLACE FUNCTION jet.sqr(v double precision) RETURNS double precision LANGUAGE sql STABLE AS $$ SELECT CASE WHEN v < 0 THEN jet.erro(5)::double precision ELSE sqrt(v) END $$;

CREATE OR REPLACE FUNCTION jet.log(v double precision) RETURNS double precision LANGUAGE sql STABLE AS $$ SELECT CASE WHEN v <= 0 THEN jet.erro(5)::double precision ELSE ln(v) END $$;

CREATE OR REPLACE FUNCTION jet.exp(v double precision) RETURNS double precision LANGUAGE sql STABLE AS $$ SELECT CASE WHEN v > 709.782712893384 THEN jet.erro(6)::double precision WHEN v < -745.2 THEN 0 ELSE exp(v) END $$;

CREATE OR REPLACE FUNCTION jet.atn(v double precision) RETURNS double precision LANGUAGE sql IMMUTABLE AS $$ SELECT atan(v) $$;

CREATE OR REPLACE FUNCTION jet.sin(v double precision) RETURNS double precision LANGUAGE sql IMMUTABLE AS $$ SELECT sin(v) $$;

CREATE OR REPLACE FUNCTION jet.cos(v double precision) RETURNS double precision LANGUAGE sql IMMUTABLE AS $$ SELECT cos(v) $$;

CREATE OR REPLACE FUNCTION jet.tan(v double precision) RETURNS double precision LANGUAGE sql IMMUTABLE AS $$ SELECT tan(v) $$;
