-- Agregados do Jet no servidor: First e Last (o primeiro e o último valor,
-- mesmo Nulo), StDev, StDevP, Var, VarP e a soma exata de moeda.

-- O valor guardado num vetor de um elemento: Nulo também conta.
CREATE OR REPLACE FUNCTION jet.primeiro_passo(guardado anyarray, v anyelement) RETURNS anyarray LANGUAGE sql IMMUTABLE AS $$ SELECT coalesce(guardado, ARRAY[v]) $$;

CREATE OR REPLACE FUNCTION jet.ultimo_passo(guardado anyarray, v anyelement) RETURNS anyarray LANGUAGE sql IMMUTABLE AS $$ SELECT ARRAY[v] $$;

CREATE OR REPLACE FUNCTION jet.guardado(guardado anyarray, v anyelement) RETURNS anyelement LANGUAGE sql IMMUTABLE AS $$ SELECT guardado[1] $$;

CREATE OR REPLACE AGGREGATE jet.first(anyelement) (SFUNC = jet.primeiro_passo, STYPE = anyarray, FINALFUNC = jet.guardado, FINALFUNC_EXTRA);

CREATE OR REPLACE AGGREGATE jet.last(anyelement) (SFUNC = jet.ultimo_passo, STYPE = anyarray, FINALFUNC = jet.guardado, FINALFUNC_EXTRA);

-- Dispersão: as mesmas somas que o servidor usa nos seus; com menos
-- valores que o divisor, Nulo.
CREATE OR REPLACE AGGREGATE jet.stdev(double precision) (SFUNC = float8_accum, STYPE = float8[], FINALFUNC = float8_stddev_samp, INITCOND = '{0,0,0}');

CREATE OR REPLACE AGGREGATE jet.stdevp(double precision) (SFUNC = float8_accum, STYPE = float8[], FINALFUNC = float8_stddev_pop, INITCOND = '{0,0,0}');

CREATE OR REPLACE AGGREGATE jet.var(double precision) (SFUNC = float8_accum, STYPE = float8[], FINALFUNC = float8_var_samp, INITCOND = '{0,0,0}');

CREATE OR REPLACE AGGREGATE jet.varp(double precision) (SFUNC = float8_accum, STYPE = float8[], FINALFUNC = float8_var_pop, INITCOND = '{0,0,0}');

-- SUM de CURRENCY exato; além da faixa do CURRENCY, 6.
CREATE OR REPLACE FUNCTION jet.soma_moeda_fim(s numeric) RETURNS numeric LANGUAGE sql STABLE AS $$ SELECT CASE WHEN s > 922337203685477.5807 OR s < -922337203685477.5808 THEN jet.erro(6)::numeric ELSE s::numeric(19,4) END $$;

CREATE OR REPLACE AGGREGATE jet.soma_moeda(numeric) (SFUNC = numeric_add, STYPE = numeric, FINALFUNC = jet.soma_moeda_fim);
